/*
 * Scrolls the battle background's layers sideways. OnWake derives each layer's wrap band, Run and
 * RunTime store a direction and an end time, and OnUpdate compares the game time with that end to
 * move the layers. OnEnable makes the scroller the shared instance that sets the speed for all.
 */
#include "client/battle/BatBg.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(BatBg, "BatBg")
KEEL_REGISTER_HOTFIX(BatBg, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(BatBg, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(BatBg, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(BatBg, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(BatBg, Hotfix0_Run);
KEEL_REGISTER_HOTFIX(BatBg, Hotfix0_RunTime);

BatBg::BatBg() {
  KEEL_HOTFIX_CTOR(BatBg, c_Hotfix0_ctor);
}

void BatBg::DescribeFields(engine::FieldList& fields) {
  battle::detail::DescribeScroller<BatBg>(fields);
}

void BatBg::OnWake() {
  KEEL_HOTFIX(BatBg, Hotfix0_OnWake);
  for (std::size_t i = 0; i < list.size(); ++i) {
    BatBgCom& layer = list[i];
    if (!layer.target) {
      base::Log::Error("BatBg", "OnWake: layer {0} of '{1}' has no target; it stays where it is", i,
                       GetNode().Name());
      continue;
    }
    const float half = layer.target->LocalRect().width / 2;
    // Overwrites any bounds from the scene. A width of 1280 gives -1480 and 1480, so a layer
    // reaching 1490 re-enters at -1470.
    layer.end_left = layer.begin_left = -(half + kWrapMargin);
    layer.end_right = layer.begin_right = half + kWrapMargin;
  }
}

void BatBg::OnEnable() {
  KEEL_HOTFIX(BatBg, Hotfix0_OnEnable);
  _instance = this;
}

void BatBg::OnUpdate() {
  KEEL_HOTFIX(BatBg, Hotfix0_OnUpdate);
  // Only the speed factor comes from the shared instance; direction, end time and drift stay this
  // scroller's own.
  const BatBg* lead = Instance();
  battle::detail::MoveScroller(*this, GetWorld().GetTime(), lead ? lead->speed : speed);
}

void BatBg::Run(bool isLeft) {
  KEEL_HOTFIX(BatBg, Hotfix0_Run, isLeft);
  battle::detail::StartRun(*this, GetWorld().GetTime(), isLeft, kRunSeconds);
}

void BatBg::RunTime(bool isLeft, float time) {
  KEEL_HOTFIX(BatBg, Hotfix0_RunTime, isLeft, time);
  battle::detail::StartRun(*this, GetWorld().GetTime(), isLeft, time);
}
