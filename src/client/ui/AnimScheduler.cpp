/*
 * Starts a group of InOutAnim components together and answers with the time the slowest needs.
 * OnWake settles the list and works out both durations; the play methods only start the entries
 * and return those stored values. An entry added to animControllers after waking is therefore
 * played but not counted in the durations.
 */
#include "client/ui/AnimScheduler.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(AnimScheduler, "AnimScheduler")
KEEL_REGISTER_HOTFIX(AnimScheduler, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AnimScheduler, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(AnimScheduler, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(AnimScheduler, Hotfix0_PlayEnterAnim);
KEEL_REGISTER_HOTFIX(AnimScheduler, Hotfix0_PlayExitAnim);
KEEL_REGISTER_HOTFIX(AnimScheduler, Hotfix0_CollectAnimControllers);

AnimScheduler::AnimScheduler() {
  KEEL_HOTFIX_CTOR(AnimScheduler, c_Hotfix0_ctor);
}

void AnimScheduler::DescribeFields(engine::FieldList& fields) {
  fields.Add("autoPlay", &AnimScheduler::autoPlay);
  fields.Add("animControllers", &AnimScheduler::animControllers);
}

void AnimScheduler::OnWake() {
  KEEL_HOTFIX(AnimScheduler, Hotfix0_OnWake);
  _enterDuration = 0;
  _exitDuration = 0;
  // A list that is already filled, for example from the described field, is taken as it is.
  if (animControllers.empty()) CollectAnimControllers();
  for (const engine::Ref<InOutAnim>& anim : animControllers) {
    if (!anim) continue;
    // The entries run side by side, so the longest counts and not the sum: 0.3 and 0.5 give 0.5.
    _enterDuration = std::max(_enterDuration, anim->EnterDuration());
    _exitDuration = std::max(_exitDuration, anim->ExitDuration());
  }
}

void AnimScheduler::OnEnable() {
  KEEL_HOTFIX(AnimScheduler, Hotfix0_OnEnable);
  if (autoPlay) PlayEnterAnim();
}

void AnimScheduler::CollectAnimControllers() {
  KEEL_HOTFIX(AnimScheduler, Hotfix0_CollectAnimControllers);
  animControllers.clear();
  for (InOutAnim* anim : GetNode().GetComponentsInChildren<InOutAnim>(true)) {
    if (anim->autoPlay) continue;
    // Animations under a nested scheduler belong to that one; without this test both would play
    // them.
    if (anim->GetNode().GetComponentInParent<AnimScheduler>() != this) continue;
    animControllers.emplace_back(anim);
  }
}

float AnimScheduler::PlayEnterAnim() {
  KEEL_HOTFIX(AnimScheduler, Hotfix0_PlayEnterAnim);
  // Loops over a copy, so a change to animControllers during a play call cannot invalidate the
  // iteration.
  for (const engine::Ref<InOutAnim>& anim : std::vector<engine::Ref<InOutAnim>>(animControllers)) {
    if (anim && anim->GetNode().ActiveSelf()) anim->PlayEnterAnim();
  }
  // Entries skipped above still count, as the value dates from OnWake.
  return _enterDuration;
}

float AnimScheduler::PlayExitAnim() {
  KEEL_HOTFIX(AnimScheduler, Hotfix0_PlayExitAnim);
  for (const engine::Ref<InOutAnim>& anim : std::vector<engine::Ref<InOutAnim>>(animControllers)) {
    if (anim && anim->IsActiveAndEnabled()) anim->PlayExitAnim();
  }
  return _exitDuration;
}
