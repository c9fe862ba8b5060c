// A selectable that runs its click listeners when clicked, by a pointer click of the primary button or
// by code, if a player could click it at that moment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  KEEL_COMPONENT(Button, Selectable)

 public:
  // Names one added listener; 0 names none.
  using ListenerId = std::uint64_t;

  // An empty function is refused (logged) with 0.
  ListenerId AddClickListener(std::function<void()> listener);
  // False when no listener has that id (any more).
  bool RemoveClickListener(ListenerId id);
  void RemoveAllClickListeners() { listeners_.clear(); }

  // Calls the listeners, in the order they were added, when the button is active and enabled and
  // interactable through its canvas groups; says whether it did. The listeners registered when the click
  // began are the ones called, whatever they add or remove meanwhile. One that throws is logged and the
  // rest still run.
  bool Click();

  // A primary-button click; subclasses may replace what a click does.
  void OnPointerClick(PointerEventData& eventData) override;

 private:
  struct Listener {
    ListenerId id;
    std::shared_ptr<const std::function<void()>> call;
  };
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
