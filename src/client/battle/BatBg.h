// The battle scene's scrolling background: layers that slide sideways for a short run when the party
// runs, and otherwise drift slowly to the left when marked so, each wrapping within a band that follows
// from its width. The scroller enabled last is Instance, whose speed every battle background moves by.
// The constructor and every method carry hot-fix slots.
#pragma once

#include <vector>

#include "client/battle/detail/ScrollLayers.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class BatBg : public engine::Component {
  KEEL_COMPONENT(BatBg, engine::Component)

 public:
  using BatBgCom = battle::detail::ScrollLayer<BatBg>;
  // Run length of Run.
  static constexpr float kRunSeconds = 0.2f;
  // How far beyond half its width a layer goes before it wraps.
  static constexpr float kWrapMargin = 840;

  BatBg();
  static void DescribeFields(engine::FieldList& fields);

  // Null until a BatBg is enabled; once destroyed it reads as null.
  static BatBg* Instance() { return _instance.Get(); }
  static void SetInstance(BatBg* instance) { _instance = instance; }

  // A run of kRunSeconds, or of `time` seconds; a new run replaces the direction and end of one running.
  void Run(bool isLeft);
  void RunTime(bool isLeft, float time);

  std::vector<BatBgCom> list;
  float speed = 10;
  float win_speed = 0.1f;
  bool is_left = false;
  // Game time at which the current run ends.
  float end_time = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(BatBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(BatBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(BatBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(BatBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_Run, void(BatBg*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTime, void(BatBg*, bool, float));

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  inline static engine::Ref<BatBg> _instance;
};

void RegisterBatBgBindings(script::Binder& binder);
