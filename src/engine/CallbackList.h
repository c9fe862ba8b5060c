// One per-frame callback list of the frame loop (updates, late updates or fixed steps): the components
// that may want the callback, in creation order. Each entry keeps what a pass tests beside the pointer,
// so a pass reads this dense list and the components it calls, and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

class CallbackList {
 public:
  // `slot` is this list's place in every component's table of list positions (0, 1 or 2); `want` is
  // the component's bit that the callback's default body clears.
  CallbackList(int slot, std::uint8_t want) : slot_(slot), want_(want) {}

  void Add(Component& component);
  // Call after the component started, was enabled or was disabled.
  void Refresh(Component& component);
  // Call when the component leaves the scene graph.
  void Remove(Component& component);

  // Calls `deliver(component)` for every ready component of the list as it was when the pass began;
  // components added meanwhile wait for the next pass. `deliver` logs what the callback throws.
  template <class Deliver>
  void Run(Deliver&& deliver);

  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    Component* component;  // null once the component left the list
    bool ready;            // started and enabled on an active node: the pass calls it
    bool overrides;        // seen to override the callback, so the pass need not look again
  };

  // After the first call: a type whose default body cleared the bit does not override the callback.
  void Confirm(std::size_t index, Component& component);
  void Drop(std::size_t index);
  void CompactIfWorthIt();

  int slot_;
  std::uint8_t want_;
  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
};

template <class Deliver>
void CallbackList::Run(Deliver&& deliver) {
  // Components live wherever their node put them; asking for one a few entries ahead hides the wait
  // for memory behind the calls in between.
  constexpr std::size_t kPrefetchAhead = 8;
  // Indexed, with the count taken first: callbacks may add components and so move the entries.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) __builtin_prefetch(entries_[i + kPrefetchAhead].component);
    const Entry entry = entries_[i];
    if (!entry.ready) continue;
    deliver(*entry.component);
    if (!entry.overrides) Confirm(i, *entry.component);
  }
  CompactIfWorthIt();
}

}  // namespace engine
