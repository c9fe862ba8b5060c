// A loaded scene: its name, build index and root nodes in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class World;

class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle);
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<Node*> RootNodes() const;
  size_t RootCount() const { return roots_.size(); }

 private:
  friend class World;
  friend class Node;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
