/*
 * Lets pointer events reach what lies beneath this node. Click, down and up each go to PassOn,
 * which casts a ray at the event's position, picks the first suitable handler below and sends it
 * the same event data. A click also runs clickFunc first. The three share the Receiving list,
 * which stops handlers that pass events on themselves from looping.
 */
#include "client/ui/TouchThrough.h"

#include <algorithm>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/ExecuteEvents.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TouchThrough, "TouchThrough")
KEEL_REGISTER_HOTFIX(TouchThrough, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TouchThrough, Hotfix0_OnPointerClick);
KEEL_REGISTER_HOTFIX(TouchThrough, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(TouchThrough, Hotfix0_OnPointerUp);

namespace {

// Handlers that are taking a passed-on event right now. A handler below that passes events on itself
// (a node above the hit carrying a TouchThrough) would otherwise find itself again and recurse without end.
std::vector<const engine::Node*>& Receiving() {
  static std::vector<const engine::Node*> nodes;
  return nodes;
}

template <class H, class Send>
void PassOn(engine::World& world, engine::PointerEventData& eventData, Send&& send) {
  engine::Node* current = eventData.pointerCurrentRaycast.node.Get();
  // The drag node stands in when the event has no raycast node, so there is still something to
  // exclude below.
  if (!current) current = eventData.pointerDrag.Get();
  for (const engine::RaycastResult& hit : engine::EventSystem::Of(world).RaycastAll(eventData.position)) {
    engine::Node* node = hit.node.Get();
    // Other nodes carrying a TouchThrough are skipped too, so the search goes on to what is under
    // them.
    if (!node || node == current || node->GetComponent<TouchThrough>()) continue;
    engine::Node* handler = engine::ExecuteEvents::GetEventHandler<H>(node);
    // A hit with no handler ends the search rather than being skipped: with a plain picture lying
    // over a button, the button gets nothing.
    if (!handler) return;
    auto& receiving = Receiving();
    // The handler can be a different node from the one hit, so it is checked against `current`
    // again, and also against handlers still busy with an outer event.
    if (handler == current || std::ranges::find(receiving, handler) != receiving.end()) continue;
    // Stays listed just while Execute runs; nested calls push and pop in turn, so pop_back removes
    // this same entry.
    receiving.push_back(handler);
    engine::ExecuteEvents::Execute<H>(handler, send);
    receiving.pop_back();
    // One handler gets the event; hits further down are not tried.
    return;
  }
}

}  // namespace

TouchThrough::TouchThrough() {
  KEEL_HOTFIX_CTOR(TouchThrough, c_Hotfix0_ctor);
}

void TouchThrough::OnPointerClick(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(TouchThrough, Hotfix0_OnPointerClick, &eventData);
  // Fetched before the callback, which may destroy this component; after it, only locals and the
  // event data are used.
  engine::World& world = GetWorld();
  const DelegateNull callback = clickFunc;
  if (callback) callback();
  PassOn<engine::IPointerClickHandler>(world, eventData,
                                       [&](engine::IPointerClickHandler& h) { h.OnPointerClick(eventData); });
}

void TouchThrough::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(TouchThrough, Hotfix0_OnPointerDown, &eventData);
  PassOn<engine::IPointerDownHandler>(GetWorld(), eventData,
                                      [&](engine::IPointerDownHandler& h) { h.OnPointerDown(eventData); });
}

// Searches afresh instead of remembering who got the press, so after the pointer has moved the
// release may reach a different handler.
void TouchThrough::OnPointerUp(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(TouchThrough, Hotfix0_OnPointerUp, &eventData);
  PassOn<engine::IPointerUpHandler>(GetWorld(), eventData,
                                    [&](engine::IPointerUpHandler& h) { h.OnPointerUp(eventData); });
}
