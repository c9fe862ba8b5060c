// Makes new trees out of sight: under a holder node that is never active, then moved to their place,
// which wakes them. Scene loads and instantiation use it so that wake callbacks see a finished tree.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine {

class World;

class DormantBuild {
 public:
  // The holder is a root of the world's active scene.
  explicit DormantBuild(World& world);
  // The holder goes, with whatever is still under it.
  ~DormantBuild();
  DormantBuild(const DormantBuild&) = delete;
  DormantBuild& operator=(const DormantBuild&) = delete;

  Node& Holder() { return *holder_; }
  // Renames each root with the suffix and moves it under `parent` (into the holder's scene when null),
  // keeping its local values; the active ones wake there. Returns the roots still there afterwards.
  std::vector<Node*> Place(const std::vector<Ref<Node>>& roots, Node* parent, std::string_view rootSuffix);

 private:
  World& world_;
  Ref<Node> holder_;
};

}  // namespace engine
