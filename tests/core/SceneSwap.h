// Stands in for a single-mode scene load: a new scene becomes active and every other loaded scene,
// except the one of kept nodes, is unloaded.
#pragma once

#include <string>

#include "engine/World.h"

namespace keel::test {

inline engine::Scene& LoadSingleScene(engine::World& world, const std::string& name) {
  engine::Scene& next = world.CreateScene(name, -1);
  for (engine::Scene* scene : world.LoadedScenes()) {
    if (scene != &next && scene != &world.KeptScene()) world.UnloadScene(*scene);
  }
  world.SetActiveScene(next);
  world.MarkSceneLoaded();
  return next;
}

}  // namespace keel::test
