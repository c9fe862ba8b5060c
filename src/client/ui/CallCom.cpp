/*
 * Starts a delayed routine on each enable and stops it on disable, with has_call deciding which of
 * the two makes the callback.
 */
#include "client/ui/CallCom.h"

#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(CallCom, "CallCom")
KEEL_REGISTER_HOTFIX(CallCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(CallCom, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(CallCom, Hotfix0_OnDisable);

CallCom::CallCom() {
  KEEL_HOTFIX_CTOR(CallCom, c_Hotfix0_ctor);
}

void CallCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("delay_time", &CallCom::delay_time);
  fields.Add("disable_call", &CallCom::disable_call);
}

engine::Routine CallCom::CallLater() {
  co_await engine::WaitSeconds(delay_time);
  // Set before CallBack, so a callback that disables the node does not make OnDisable call back a
  // second time.
  has_call = true;
  CallBack();
}

void CallCom::OnEnable() {
  KEEL_HOTFIX(CallCom, Hotfix0_OnEnable);
  has_call = false;
  routine_ = StartRoutine(CallLater());
}

void CallCom::OnDisable() {
  KEEL_HOTFIX(CallCom, Hotfix0_OnDisable);
  StopRoutine(routine_);
  if (has_call || !disable_call) return;
  has_call = true;
  CallBack();
}
