/*
 * Keeps click listeners under rising ids and runs them through the world. Pointer clicks and
 * clicks from code both go through Click, so the same checks hold for both.
 */
#include "engine/ui/Button.h"

#include <vector>

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Button, "engine.UI.Button");

Button::ListenerId Button::AddClickListener(std::function<void()> listener) {
  if (!listener) {
    base::Log::Error("Button", "node '" + GetNode().Name() + "': an empty click listener is not added");
    return 0;
  }
  const ListenerId id = nextId_++;
  // Shared, so the snapshot in Click copies pointers rather than functions, and a listener that
  // removes itself stays alive while it runs.
  listeners_.push_back(Listener{id, std::make_shared<const std::function<void()>>(std::move(listener))});
  return id;
}

bool Button::RemoveClickListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

bool Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  const std::vector<Listener> snapshot = listeners_;
  World& world = GetWorld();
  for (const Listener& listener : snapshot) {
    world.Invoke(*this, "OnClick", *listener.call);
  }
  // Also true when there was no listener to call.
  return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == 0) Click();
}

}  // namespace engine
