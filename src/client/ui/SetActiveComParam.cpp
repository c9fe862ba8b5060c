/*
 * Switches the target's active state, then raises the matching action; an invalid part or missing
 * target does neither.
 */
#include "client/ui/SetActiveComParam.h"

void SetActiveComParam::OnEnable() {
  if (!valid || !taget) return;
  taget->SetActive(delay_active);
  Raise(enable_action);
}

void SetActiveComParam::OnDisable() {
  if (!valid || !taget) return;
  if (need_init) taget->SetActive(init_active);
  Raise(disable_action);
}
