/*
 * Lets the scripts install and drop the event callback, and also call OnAnimationEvent themselves
 * to raise an event without a clip.
 */
#include "client/ui/AnimationClipEventListener.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterAnimationClipEventListenerBindings(script::Binder& binder) {
  using Listener = AnimationClipEventListener;
  script::Class<Listener>(binder, "AnimationClipEventListener")
      .Base<engine::Component>()
      .Method("OnAnimationEvent", &Listener::OnAnimationEvent)
      .Method("SetEventCallback", &Listener::SetEventCallback)
      .Method("Dispose", &Listener::Dispose);
}
