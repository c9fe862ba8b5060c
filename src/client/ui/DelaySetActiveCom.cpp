/*
 * Runs one independent routine per list entry on enable, so the delays count side by side rather
 * than adding up. Disabling restores the entries marked need_init and cancels the rest.
 */
#include "client/ui/DelaySetActiveCom.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(DelaySetActiveCom, "DelaySetActiveCom")
KEEL_REGISTER_HOTFIX(DelaySetActiveCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(DelaySetActiveCom, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(DelaySetActiveCom, Hotfix0_OnDisable);

DelaySetActiveCom::DelaySetActiveCom() {
  KEEL_HOTFIX_CTOR(DelaySetActiveCom, c_Hotfix0_ctor);
}

// The entry is taken by value so that the suspended routine owns its data even if list changes.
engine::Routine DelaySetActiveCom::SetLater(DelaySetActiveParam entry) {
  if (entry.time > 0) {
    co_await engine::WaitSeconds(entry.time);
  } else {
    co_await engine::NextFrame();
  }
  // Tested after the wait, as the node may have gone in the meantime.
  if (entry.taget) entry.taget->SetActive(entry.active);
}

void DelaySetActiveCom::OnEnable() {
  KEEL_HOTFIX(DelaySetActiveCom, Hotfix0_OnEnable);
  for (const DelaySetActiveParam& entry : list) StartRoutine(SetLater(entry));
}

void DelaySetActiveCom::OnDisable() {
  KEEL_HOTFIX(DelaySetActiveCom, Hotfix0_OnDisable);
  for (const DelaySetActiveParam& entry : list) {
    if (entry.need_init && entry.taget) entry.taget->SetActive(entry.init_active);
  }
  // Stops waits still pending, which could otherwise undo the states just restored.
  StopAllRoutines();
}
