/*
 * Passes animation events on to a single delegate, which SetEventCallback installs and Dispose
 * drops. Events that arrive while none is set are ignored. Destroying the component goes through
 * Dispose too.
 */
#include "client/ui/AnimationClipEventListener.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(AnimationClipEventListener, "AnimationClipEventListener")
KEEL_REGISTER_HOTFIX(AnimationClipEventListener, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AnimationClipEventListener, Hotfix0_OnAnimationEvent);
KEEL_REGISTER_HOTFIX(AnimationClipEventListener, Hotfix0_SetEventCallback);
KEEL_REGISTER_HOTFIX(AnimationClipEventListener, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(AnimationClipEventListener, Hotfix0_OnDestroy);

AnimationClipEventListener::AnimationClipEventListener() {
  KEEL_HOTFIX_CTOR(AnimationClipEventListener, c_Hotfix0_ctor);
}

void AnimationClipEventListener::OnAnimationEvent(int intParameter, float floatParameter,
                                                  const std::string& stringParameter) {
  KEEL_HOTFIX(AnimationClipEventListener, Hotfix0_OnAnimationEvent, intParameter, floatParameter,
              stringParameter);
  // The local copy keeps the delegate alive for the length of the call, even if it replaces itself
  // through SetEventCallback or calls Dispose.
  if (const DelegateAnimationEvent callback = _EventCallback)
    callback(intParameter, floatParameter, stringParameter);
}

void AnimationClipEventListener::SetEventCallback(DelegateAnimationEvent d) {
  KEEL_HOTFIX(AnimationClipEventListener, Hotfix0_SetEventCallback, d);
  // There is one slot, so a new callback replaces the previous one.
  _EventCallback = std::move(d);
}

void AnimationClipEventListener::Dispose() {
  KEEL_HOTFIX(AnimationClipEventListener, Hotfix0_Dispose);
  _EventCallback = nullptr;
}

void AnimationClipEventListener::OnDestroy() {
  KEEL_HOTFIX(AnimationClipEventListener, Hotfix0_OnDestroy);
  // Lets go of the callback and whatever it holds on to.
  Dispose();
}
