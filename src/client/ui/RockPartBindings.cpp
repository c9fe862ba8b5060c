/*
 * Lets scripts create, set up and run a RockPart. Plain members are bound directly, the two enums
 * pass as integers, and the tween handle goes out as a copy with a getter alone, so scripts cannot
 * replace the part's own handle.
 */
#include <memory>

#include "client/ui/RockPart.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterRockPartBindings(script::Binder& binder) {
  // The integers are cast straight to the enums, so they must match the engine's enumerators.
  // Settings such as duration and loops count when Run starts a new tween, not when it resumes
  // one.
  script::Class<RockPart>(binder, "RockPart")
      .Constructor<>()
      .Field("transform", &RockPart::transform)
      .Field("valid", &RockPart::valid)
      .Field("begin_value", &RockPart::begin_value)
      .Field("end_value", &RockPart::end_value)
      .Field("need_reset", &RockPart::need_reset)
      .Field("delay", &RockPart::delay)
      .Field("duration", &RockPart::duration)
      .Property(
          "easeType", [](const RockPart& p) { return static_cast<int>(p.easeType); },
          [](RockPart& p, int ease) { p.easeType = static_cast<engine::Ease>(ease); })
      .Property(
          "loopType", [](const RockPart& p) { return static_cast<int>(p.loopType); },
          [](RockPart& p, int type) { p.loopType = static_cast<engine::LoopType>(type); })
      .Field("loops", &RockPart::loops)
      .Property("tweener", [](const RockPart& p) { return std::make_shared<engine::TweenHandle>(p.tweener); })
      .Field("is_run", &RockPart::is_run)
      .Field("action", &RockPart::action)
      .Method("Run", &RockPart::Run)
      .Method("Stop", &RockPart::Stop);
}
