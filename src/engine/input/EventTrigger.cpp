/*
 * Funnels the pointer interfaces into one Relay call, each handler adding only its event kind.
 * Relay then runs the matching callbacks through the world. Callbacks may add or remove listeners
 * or destroy the component while an event is being relayed.
 */
#include "engine/input/EventTrigger.h"

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

KEEL_REGISTER_COMPONENT(EventTrigger, "engine.EventSystems.EventTrigger");

EventTrigger::ListenerId EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  if (!callback) {
    base::Log::Error("EventTrigger", "AddListener: node '{0}': an empty callback is not added",
                     GetNode().Name());
    return 0;
  }
  // Ids start at 1, so the 0 returned for a refused callback never names a listener at the start
  // of the count.
  const ListenerId id = nextId_++;
  // Sharing the callback makes Relay's snapshot cheap and keeps a callback alive when it removes
  // itself while running.
  listeners_.push_back(Listener{id, type, std::make_shared<const Callback>(std::move(callback))});
  return id;
}

bool EventTrigger::RemoveListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

void EventTrigger::Relay(EventTriggerType type, PointerEventData& eventData) {
  // Works on a copy: a listener added by a callback waits for the next event, and one removed by a
  // callback still gets this one.
  const std::vector<Listener> snapshot = listeners_;
  const Ref<EventTrigger> self(this);
  for (const Listener& listener : snapshot) {
    // An earlier callback may have destroyed this component, after which neither GetWorld nor this
    // may be used.
    if (!self) return;
    if (listener.type == type) GetWorld().Invoke(*this, "OnEvent", [&] { (*listener.call)(&eventData); });
  }
}

void EventTrigger::OnPointerEnter(PointerEventData& e) {
  Relay(EventTriggerType::PointerEnter, e);
}
void EventTrigger::OnPointerExit(PointerEventData& e) {
  Relay(EventTriggerType::PointerExit, e);
}
void EventTrigger::OnPointerDown(PointerEventData& e) {
  Relay(EventTriggerType::PointerDown, e);
}
void EventTrigger::OnPointerUp(PointerEventData& e) {
  Relay(EventTriggerType::PointerUp, e);
}
void EventTrigger::OnPointerClick(PointerEventData& e) {
  Relay(EventTriggerType::PointerClick, e);
}
void EventTrigger::OnInitializePotentialDrag(PointerEventData& e) {
  Relay(EventTriggerType::InitializePotentialDrag, e);
}
void EventTrigger::OnBeginDrag(PointerEventData& e) {
  Relay(EventTriggerType::BeginDrag, e);
}
void EventTrigger::OnDrag(PointerEventData& e) {
  Relay(EventTriggerType::Drag, e);
}
void EventTrigger::OnEndDrag(PointerEventData& e) {
  Relay(EventTriggerType::EndDrag, e);
}
void EventTrigger::OnDrop(PointerEventData& e) {
  Relay(EventTriggerType::Drop, e);
}
void EventTrigger::OnScroll(PointerEventData& e) {
  Relay(EventTriggerType::Scroll, e);
}

}  // namespace engine
