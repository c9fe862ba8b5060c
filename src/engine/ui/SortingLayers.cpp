/*
 * Keeps layer names in one list whose indices are the ids; names are only appended, so an id stays
 * valid once given.
 */
#include "engine/ui/SortingLayers.h"

#include <vector>

#include "base/Log.h"

namespace engine {
namespace {

// Built on first use, so layers can be added even during static initialisation.
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

std::optional<int> SortingLayers::Add(std::string_view name) {
  if (name.empty()) {
    base::Log::Error("SortingLayers", "A sorting layer needs a name");
    return std::nullopt;
  }
  // Adding a known name again returns its existing id.
  if (auto id = IdOf(name)) return id;
  Names().emplace_back(name);
  return static_cast<int>(Names().size()) - 1;
}

std::optional<int> SortingLayers::IdOf(std::string_view name) {
  const auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<std::string> SortingLayers::NameOf(int id) {
  const auto& names = Names();
  if (id < 0 || static_cast<size_t>(id) >= names.size()) return std::nullopt;
  return names[static_cast<size_t>(id)];
}

}  // namespace engine
