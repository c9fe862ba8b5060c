/*
 * Passes wake to the language part and enable to the timing part, then on each update turns the
 * elapsed time into text. Either part may be null and is then skipped.
 */
#include "client/ui/ClockComAdd.h"

#include <cmath>

#include "base/Format.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ClockComAdd, "ClockComAdd")
KEEL_REGISTER_HOTFIX(ClockComAdd, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ClockComAdd, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(ClockComAdd, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(ClockComAdd, Hotfix0_OnUpdate);

ClockComAdd::ClockComAdd() {
  KEEL_HOTFIX_CTOR(ClockComAdd, c_Hotfix0_ctor);
}

void ClockComAdd::OnWake() {
  KEEL_HOTFIX(ClockComAdd, Hotfix0_OnWake);
  if (lcb) lcb->Awake();
}

void ClockComAdd::OnEnable() {
  KEEL_HOTFIX(ClockComAdd, Hotfix0_OnEnable);
  if (tcb) tcb->OnEnable();
}

void ClockComAdd::OnUpdate() {
  KEEL_HOTFIX(ClockComAdd, Hotfix0_OnUpdate);
  if (!tcb || !tcb->valid) return;
  tcb->duration_time = static_cast<float>(GetWorld().GetTime().time) - tcb->start_time;
  // With round set, a started second counts as whole: 2.3 becomes 3.
  cur_time = tcb->round ? std::ceil(tcb->duration_time) : tcb->duration_time;
  if (lcb) lcb->UpdateContent(base::Format("{0}", cur_time));
}
