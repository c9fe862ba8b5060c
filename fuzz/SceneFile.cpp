// Scene and template files: parsed under the depth limits, and what parses builds into a world.
#include "engine/SceneFile.h"
#include "FuzzInput.h"
#include "engine/EngineTypes.h"
#include "engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (engine::RegisterEngineTypes(), true);
  (void)registered;
  const std::shared_ptr<const engine::Template> parsed =
      engine::SceneFile::Parse(fuzz::Text(data, size), "fuzz");
  if (!parsed) return 0;
  engine::World world;
  parsed->Build(world, nullptr);
  world.Step(0.02f);
  return 0;
}
