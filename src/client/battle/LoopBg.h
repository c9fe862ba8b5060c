// A scrolling background for screens other than the battle: the battle background's layers and runs,
// with each layer's wrap band set in the scene (its two begin bounds) and its own speed factor. The
// constructor and every method carry hot-fix slots.
#pragma once

#include <vector>

#include "client/battle/detail/ScrollLayers.h"
#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class LoopBg : public engine::Component {
  KEEL_COMPONENT(LoopBg, engine::Component)

 public:
  using BatBgCom = battle::detail::ScrollLayer<LoopBg>;
  static constexpr float kRunSeconds = 0.2f;

  LoopBg();
  static void DescribeFields(engine::FieldList& fields);

  // A run of kRunSeconds, or of `time` seconds; a new run replaces the direction and end of one running.
  void Run(bool isLeft);
  void RunTime(bool isLeft, float time);

  std::vector<BatBgCom> list;
  float speed = 10;
  float win_speed = 0.1f;
  bool is_left = false;
  // Game time at which the current run ends.
  float end_time = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LoopBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LoopBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(LoopBg*));
  KEEL_HOTFIX_SLOT(Hotfix0_Run, void(LoopBg*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTime, void(LoopBg*, bool, float));

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

void RegisterLoopBgBindings(script::Binder& binder);
