#include "engine/tween/TweenHandle.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterTweenHandleBindings(Binder& binder) {
  using engine::TweenHandle;
  // Scripts hold handles as records; a call on one whose tween is gone does nothing.
  Class<TweenHandle>(binder, "engine.TweenHandle")
      .Property("isActive", &TweenHandle::IsActive)
      .Property("isPlaying", &TweenHandle::IsPlaying)
      .Property("duration", &TweenHandle::Duration)
      .Property("elapsed", &TweenHandle::Elapsed)
      .Method("Kill", &TweenHandle::Kill)
      .Method("Pause", &TweenHandle::Pause)
      .Method("Play", &TweenHandle::Play);
}

}  // namespace script
