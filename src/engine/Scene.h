// A loaded scene: its name, build index and root nodes in order. An engine object, so that a Ref to it
// reads as null once the scene is unloaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Node;
class World;

class Scene : public Object {
 public:
  Scene(std::string name, int buildIndex, int handle);
  ~Scene() override;

  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<Node*> RootNodes() const;
  size_t RootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class Node;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
