// The value-changed event of a widget: listeners called in the order added with the new value, from a
// snapshot taken when the change happened; a listener that throws is logged and the others still run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace engine {

template <class T>
class ValueEvent {
 public:
  using Listener = std::function<void(T)>;
  using ListenerId = std::uint64_t;

  // An empty function is not added (0).
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  bool RemoveListener(ListenerId id) {
    return std::erase_if(listeners_, [id](const auto& l) { return l.first == id; }) > 0;
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  // `domain` and `node` name the widget in the log.
  void Invoke(const T& value, std::string_view domain, const std::string& node) const {
    const auto snapshot = listeners_;
    for (const auto& entry : snapshot) {
      base::CallLogged(
          domain, [&] { entry.second(value); },
          [&] { return "a value-changed listener of node '" + node + "'"; });
    }
  }

 private:
  std::vector<std::pair<ListenerId, Listener>> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
