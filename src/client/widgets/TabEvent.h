// One of a tab's events of (int): handlers run in the order they were added, from a snapshot taken when
// the event is raised; the same handler added twice runs twice, and removing it takes its last addition.
// A handler that fails is logged and the others still run.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "client/core/Delegates.h"

namespace Wendle {

class TabEvent {
 public:
  // An empty handler is not added.
  void Add(DelegateInt handler);
  // Removes the last addition of the same script function; a handler never added changes nothing.
  void Remove(const DelegateInt& handler);
  // `what` names the event and its tab for the log of a failed handler; it is called only then.
  void Invoke(int index, const std::function<std::string()>& what) const;

  std::size_t Count() const { return handlers_.size(); }

 private:
  std::vector<DelegateInt> handlers_;
};

}  // namespace Wendle
