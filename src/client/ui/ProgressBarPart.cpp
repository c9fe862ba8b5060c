/*
 * Turns a value and a maximum into an image fill; Init stores the maximum before it calls
 * UpdateValue, which divides by it.
 */
#include "client/ui/ProgressBarPart.h"

#include "base/Log.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ProgressBarPart, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ProgressBarPart, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(ProgressBarPart, Hotfix0_UpdateValue);

ProgressBarPart::ProgressBarPart() {
  KEEL_HOTFIX_CTOR(ProgressBarPart, c_Hotfix0_ctor);
}

void ProgressBarPart::Init(float cur, float max) {
  KEEL_HOTFIX(ProgressBarPart, Hotfix0_Init, cur, max);
  if (max <= 0) base::Log::Error("ProgressBarPart", "最大值不能小余等于 0");
  max_value = max;
  UpdateValue(cur);
}

void ProgressBarPart::UpdateValue(float cur) {
  KEEL_HOTFIX(ProgressBarPart, Hotfix0_UpdateValue, cur);
  cur_value = cur;
  // With a maximum of 200, a value of 50 fills 0.25.
  if (image) image->SetFillAmount(max_value > 0 ? cur / max_value : 0);
}
