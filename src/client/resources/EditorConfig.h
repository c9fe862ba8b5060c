// The development settings of the first scene: which switches a developer set there, whether file reads
// are recorded, and the delay range of loads while bundles are off. Registers itself when it wakes and
// stays across scene loads. No hot-fix hooks.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

class EditorConfig : public engine::Component {
  KEEL_COMPONENT(EditorConfig, engine::Component)

 public:
  // Null until one wakes, and again once it is destroyed.
  static EditorConfig* Instance() { return _Instance.Get(); }

  static void DescribeFields(engine::FieldList& fields);

  // Turns file-read recording off.
  void Apply();

  // Set in the scene; the client reads the switches of GameConst instead.
  bool IsUseBundle = false;
  bool IsUseLuaBundle = false;
  bool IsUseLuaTableBundle = false;
  bool IsRecordReadFile = false;
  bool IsRecordReadFileOrder = false;
  // Seconds.
  float maxAsyncLoadTime = 0.3f;
  float minAsyncLoadTime = 0.01f;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<EditorConfig> _Instance;
};
