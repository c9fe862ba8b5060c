/*
 * Opens the autoPlay switch, the list and the two play calls to the scripts, which get the longest
 * duration back from each play call.
 */
#include "client/ui/AnimScheduler.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterAnimSchedulerBindings(script::Binder& binder) {
  script::Class<AnimScheduler>(binder, "AnimScheduler")
      .Base<engine::Component>()
      .Field("autoPlay", &AnimScheduler::autoPlay)
      .Field("animControllers", &AnimScheduler::animControllers)
      .Method("PlayEnterAnim", &AnimScheduler::PlayEnterAnim)
      .Method("PlayExitAnim", &AnimScheduler::PlayExitAnim);
}
