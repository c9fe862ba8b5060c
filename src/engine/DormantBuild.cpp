/*
 * Builds trees under an inactive holder, then moves them to their place.
 */
#include "engine/DormantBuild.h"

#include <string>

#include "engine/World.h"

namespace engine {

DormantBuild::DormantBuild(World& world) : world_(world) {
  Node& holder = world.CreateNode("(building)");
  holder.SetActive(false);
  holder_ = &holder;
}

DormantBuild::~DormantBuild() {
  // The holder is a weak-style reference that may have become empty, for instance if its scene
  // went first.
  if (Node* holder = holder_.Get()) world_.DestroyImmediate(*holder);
}

std::vector<Node*> DormantBuild::Place(const std::vector<Ref<Node>>& roots, Node* parent,
                                       std::string_view rootSuffix) {
  for (const Ref<Node>& root : roots) {
    if (!root) continue;  // an earlier root's wake destroyed it
    if (!rootSuffix.empty()) root->SetName(root->Name() + std::string(rootSuffix));
    root->SetParent(parent, false);
  }
  // Collected only after all moves, since a later root's wake may destroy an earlier one.
  std::vector<Node*> placed;
  for (const Ref<Node>& root : roots) {
    if (root) placed.push_back(root.Get());
  }
  return placed;
}

}  // namespace engine
