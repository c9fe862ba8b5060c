// The process-wide table of sorting layers that canvases draw in. Layers are drawn in the order they
// were added; "Default" is always there with id 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
 public:
  static constexpr int kDefaultId = 0;

  // The id of the layer with this name, added after the others when it is new. An empty name is
  // refused (logged) with no id.
  static std::optional<int> Add(std::string_view name);
  static std::optional<int> IdOf(std::string_view name);
  static std::optional<std::string> NameOf(int id);
};

}  // namespace engine
