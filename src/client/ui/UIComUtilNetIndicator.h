// The network wait indicator: counted holds that the HTTP request client takes for each request it
// sends, shown while any is held and forced down when the holds outlast the time-out. The time-out
// counts units of 0.01 divided by the time scale, added each frame until they reach 1: 101 frames at
// time scale 1, none while the time scale is 0.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UIComUtilNetIndicator : public engine::Component {
  KEEL_COMPONENT(UIComUtilNetIndicator, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  // The indicator woken last; it stays set while that component lives.
  static UIComUtilNetIndicator* GetInstance();

  // true holds the indicator (and restarts the time-out), false releases one hold; `str` is not used.
  void Wait(bool bactive, const std::string& str);
  // Forgets every hold and hides the indicator.
  void Clear();

  int RefCount = 0;
  engine::Ref<engine::Node> wait_go;
  float waitTimeout = 30;
  float _waitShowTime = 0;
  float _dt = 0;

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  void Hide();

  inline static engine::Ref<UIComUtilNetIndicator> _Instance;
};

void RegisterUIComUtilNetIndicatorBindings(script::Binder& binder);
