#include "client/ui/RockPart.h"

#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(RockPart, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RockPart, Hotfix0_Run);
KEEL_REGISTER_HOTFIX(RockPart, Hotfix0_Stop);

RockPart::RockPart() {
  KEEL_HOTFIX_CTOR(RockPart, c_Hotfix0_ctor);
}

void RockPart::Run() {
  KEEL_HOTFIX(RockPart, Hotfix0_Run);
  is_run = true;
  // A tween that completed its loops is gone; resuming it would leave the part still, so a new one
  // starts.
  if (tweener.IsActive()) {
    tweener.Play();
  } else if (transform) {
    transform->SetLocalEulerAngles(begin_value);
    tweener = engine::Tweens::LocalRotate(*transform, end_value, duration)
                  .SetEase(easeType)
                  .SetLoops(loops, loopType);
    if (delay > 0) tweener.SetDelay(delay);
  }
  if (action) action();
}

void RockPart::Stop() {
  KEEL_HOTFIX(RockPart, Hotfix0_Stop);
  is_run = false;
  tweener.Pause();
  if (need_reset && transform) transform->SetLocalRotation(engine::Quaternion::Identity());
}
