/*
 * Sets up a scene's identity and lists its root nodes in order as plain pointers, which the scene
 * goes on owning.
 */
#include "engine/Scene.h"

#include "engine/Node.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, int handle) : buildIndex_(buildIndex), handle_(handle) {
  Object::SetName(std::move(name));
}

Scene::~Scene() = default;

std::vector<Node*> Scene::RootNodes() const {
  std::vector<Node*> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

}  // namespace engine
