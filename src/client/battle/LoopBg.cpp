/*
 * Scrolls layers within bands taken from the scene. OnWake completes each band, Run and RunTime
 * set the direction and end time, and OnUpdate moves the layers accordingly.
 */
#include "client/battle/LoopBg.h"

#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(LoopBg, "LoopBg")
KEEL_REGISTER_HOTFIX(LoopBg, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LoopBg, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(LoopBg, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(LoopBg, Hotfix0_Run);
KEEL_REGISTER_HOTFIX(LoopBg, Hotfix0_RunTime);

LoopBg::LoopBg() {
  KEEL_HOTFIX_CTOR(LoopBg, c_Hotfix0_ctor);
}

void LoopBg::DescribeFields(engine::FieldList& fields) {
  battle::detail::DescribeScroller<LoopBg>(fields);
}

void LoopBg::OnWake() {
  KEEL_HOTFIX(LoopBg, Hotfix0_OnWake);
  // The scene sets where a layer re-enters; it wraps at the same bounds.
  for (BatBgCom& layer : list) {
    // Replaces any end bounds the scene supplied. With begin bounds of -500 and 500, a layer
    // reaching 510 re-enters at -490.
    layer.end_left = layer.begin_left;
    layer.end_right = layer.begin_right;
  }
}

void LoopBg::OnUpdate() {
  KEEL_HOTFIX(LoopBg, Hotfix0_OnUpdate);
  // Uses this scroller's own speed, so several of them can move at different rates.
  battle::detail::MoveScroller(*this, GetWorld().GetTime(), speed);
}

void LoopBg::Run(bool isLeft) {
  KEEL_HOTFIX(LoopBg, Hotfix0_Run, isLeft);
  battle::detail::StartRun(*this, GetWorld().GetTime(), isLeft, kRunSeconds);
}

void LoopBg::RunTime(bool isLeft, float time) {
  KEEL_HOTFIX(LoopBg, Hotfix0_RunTime, isLeft, time);
  battle::detail::StartRun(*this, GetWorld().GetTime(), isLeft, time);
}
