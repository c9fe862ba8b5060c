/*
 * Registers the engine clock with the script binder as static properties of engine.Time, so
 * scripts need no instance.
 */
#include <cstdint>

#include "engine/Time.h"
#include "engine/World.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

namespace {
// Asks for the current world on each call, so reads follow a change of world. The reference is
// const, so nothing is written through it.
const engine::Time& Now() {
  return engine::World::Current().GetTime();
}
}  // namespace

void RegisterTimeBindings(Binder& binder) {
  // Just timeScale and fixedDeltaTime have setters, and these go through World instead of writing
  // to the Time values.
  Class<engine::Time>(binder, "engine.Time")
      .StaticProperty("time", [] { return Now().time; })
      .StaticProperty("deltaTime", [] { return Now().deltaTime; })
      .StaticProperty("unscaledTime", [] { return Now().unscaledTime; })
      .StaticProperty("unscaledDeltaTime", [] { return Now().unscaledDeltaTime; })
      .StaticProperty("realtimeSinceStartup", [] { return Now().realtimeSinceStartup; })
      .StaticProperty("fixedTime", [] { return Now().fixedTime; })
      .StaticProperty("frameCount", [] { return Now().frameCount; })
      .StaticProperty("timeSinceLevelLoad", [] { return Now().TimeSinceSceneLoad(); })
      .StaticProperty(
          "timeScale", [] { return Now().timeScale; },
          [](double scale) { engine::World::Current().SetTimeScale(scale); })
      .StaticProperty(
          "fixedDeltaTime", [] { return Now().fixedDeltaTime; },
          [](double seconds) { engine::World::Current().SetFixedDeltaTime(seconds); });
}

}  // namespace script
