// Forwards the animation events of clips playing on its node to a script callback (int, float and
// string parameters of the event).
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class AnimationClipEventListener : public engine::Component {
  KEEL_COMPONENT(AnimationClipEventListener, engine::Component)

 public:
  AnimationClipEventListener();

  // Named by the clips' events.
  void OnAnimationEvent(int intParameter, float floatParameter, const std::string& stringParameter);
  void SetEventCallback(DelegateAnimationEvent d);
  void Dispose();

  DelegateAnimationEvent _EventCallback;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(AnimationClipEventListener*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnAnimationEvent,
                   void(AnimationClipEventListener*, int, float, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetEventCallback, void(AnimationClipEventListener*, DelegateAnimationEvent));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(AnimationClipEventListener*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(AnimationClipEventListener*));

 protected:
  void OnDestroy() override;
};

void RegisterAnimationClipEventListenerBindings(script::Binder& binder);
