/*
 * Lets scripts query a timer handle and cancel it; cancelling looks up the current world's timer
 * service at the moment of the call.
 */
#include "engine/TimerService.h"
#include "engine/World.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterTimerHandleBindings(Binder& binder) {
  using engine::TimerHandle;
  Class<TimerHandle>(binder, "engine.TimerHandle")
      .Property("isActive", &TimerHandle::IsActive)
      .Method("Cancel", [](const TimerHandle& handle) { engine::World::Current().Timers().Cancel(handle); });
}

}  // namespace script
