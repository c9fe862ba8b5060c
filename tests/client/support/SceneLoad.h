// Loads an empty scene in single mode through the world's scene loader, as a scene change does.
#pragma once

#include <memory>
#include <string>

#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace keel::test {

inline engine::Scene& LoadSingleScene(engine::World& world, const std::string& name) {
  engine::SceneManager& loader = world.SceneLoader();
  loader.Register(name, std::make_shared<engine::Template>(name, [](engine::World&, engine::Node&) {
                    return std::vector<engine::Node*>{};
                  }));
  return *loader.Load(name, engine::SceneLoadMode::Single);
}

}  // namespace keel::test
