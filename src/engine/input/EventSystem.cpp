/*
 * Turns the pointer samples queued since the last input phase into events for scene nodes. Process
 * drains the queue, and each sample is raycast, then drives hover, then a press, or a move and
 * perhaps a release, and last the scroll. The stages share one PointerEventData, so what Press
 * records there decides what Move and Release send. Nodes are kept in it as Refs, because the
 * handlers called between stages may destroy them.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
namespace {

// Presses this close after a click on the same node count as one more click of a series.
constexpr double kMultiClickSeconds = 0.3;

// The first field that differs decides: layer 1 with order 0 comes before layer 0 with order 50,
// and depth counts only when both are equal.
bool NearerFirst(const RaycastResult& a, const RaycastResult& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.depth > b.depth;
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world) {
  hook_ = world_.AddFrameHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
  // The hook's callback captures this, so it must not outlive the object.
  world_.RemoveFrameHook(hook_);
}

EventSystem& EventSystem::Of(World& world) {
  return world.Service<EventSystem>();
}

void EventSystem::QueuePointer(Vector2 position, bool pressed) {
  pending_.push_back({position, pressed, {}});
}

void EventSystem::QueueScroll(Vector2 delta) {
  // A scroll carries no position or button of its own, so it repeats those of the last queued
  // sample. After QueuePointer((5, 5), true) it becomes a pressed sample at (5, 5), which neither
  // moves the pointer nor releases it.
  const Vector2 at = pending_.empty() ? data_->position : pending_.back().position;
  const bool pressed = pending_.empty() ? pressed_ : pending_.back().pressed;
  pending_.push_back({at, pressed, delta});
}

void EventSystem::AddRaycaster(GraphicRaycaster& raycaster) {
  // Removing first keeps a raycaster from being listed twice, which would double its hits.
  RemoveRaycaster(raycaster);
  raycasters_.emplace_back(&raycaster);
}

void EventSystem::RemoveRaycaster(GraphicRaycaster& raycaster) {
  // Entries whose raycaster no longer exists are dropped in the same pass.
  std::erase_if(raycasters_, [&](const Ref<GraphicRaycaster>& r) { return !r || r.Get() == &raycaster; });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> results;
  // Iterates over a copy, so a change to the list during a raycast cannot invalidate the loop.
  for (const Ref<GraphicRaycaster>& raycaster : std::vector<Ref<GraphicRaycaster>>(raycasters_)) {
    if (raycaster && raycaster->IsActiveAndEnabled()) raycaster->Raycast(screenPoint, results);
  }
  // Stable, so hits that tie on all three keys stay in the order their raycasters were added.
  std::stable_sort(results.begin(), results.end(), NearerFirst);
  return results;
}

void EventSystem::Process() {
  // Reset once per phase, not per sample, so a press and release queued for the same frame still
  // report the press.
  wentDown_ = false;
  // Without input the last state is replayed with no scroll, so hover still follows nodes that
  // move under a resting pointer.
  if (pending_.empty()) pending_.push_back({data_->position, pressed_, {}});
  // The queue is emptied before any handler runs; samples that handlers queue wait for the next
  // phase.
  const std::vector<Sample> samples = std::move(pending_);
  pending_.clear();
  for (const Sample& sample : samples) ProcessSample(sample);
}

void EventSystem::ProcessSample(const Sample& sample) {
  PointerEventData& data = *data_;
  data.delta = sample.position - data.position;
  data.position = sample.position;
  data.scrollDelta = sample.scroll;
  const std::vector<RaycastResult> hits = RaycastAll(data.position);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  Node* hit = data.pointerCurrentRaycast.node.Get();
  Hover(hit);
  if (sample.pressed && !pressed_) {
    pressed_ = true;
    wentDown_ = true;
    Press(hit);
  } else if (pressed_) {
    // A releasing sample is handled as a move first, so its last stretch of travel reaches the
    // drag before the release ends it.
    Move();
    if (!sample.pressed) {
      pressed_ = false;
      Release(data.pointerCurrentRaycast.node.Get());
    }
  }
  if (data.scrollDelta.x != 0 || data.scrollDelta.y != 0) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.node.Get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(data); });
  }
}

void EventSystem::Hover(Node* hit) {
  PointerEventData& data = *data_;
  data.enterEventCamera = data.pointerCurrentRaycast.camera;
  Node* old = data.pointerEnter.Get();
  if (old == hit) return;
  Node* common = nullptr;
  // Climbs from the old node to the first one that is the new hit or contains it. Going from A/B/C
  // to A/B/D finds B, so only C exits and D enters. With no new hit nothing is common and the
  // whole old chain exits.
  for (Node* n = old; n && hit && !common; n = n->Parent()) {
    if (hit == n || hit->IsChildOf(*n)) common = n;
  }
  std::vector<Ref<Node>> exits;
  for (Node* n = old; n && n != common; n = n->Parent()) exits.emplace_back(n);
  std::vector<Ref<Node>> enters;
  for (Node* n = hit; n && n != common; n = n->Parent()) enters.emplace_back(n);
  for (const Ref<Node>& n : exits) {
    ExecuteEvents::Execute<IPointerExitHandler>(n.Get(),
                                                [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  // Set between the two loops: exit handlers still see the old node here, enter handlers the new
  // one.
  data.pointerEnter = hit;
  for (const Ref<Node>& n : enters) {
    ExecuteEvents::Execute<IPointerEnterHandler>(n.Get(),
                                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void EventSystem::Press(Node* hit) {
  PointerEventData& data = *data_;
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.used = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  data.pressEventCamera = data.pointerCurrentRaycast.camera;
  Node* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // A node that handles clicks but not pointer down still becomes the press, otherwise it could
  // never be clicked.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  const double now = world_.GetTime().unscaledTime;
  // Measured from the last click sent, which happens at a release. After a click at 1.0 s, a press
  // on the same node at 1.2 s counts 2, while one at 1.4 s starts again at 1.
  if (press && press == lastClicked_.Get() && now - lastClickTime_ < kMultiClickSeconds) {
    ++data.clickCount;
  } else {
    data.clickCount = 1;
  }
  data.pointerPress = press;
  data.rawPointerPress = hit;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move() {
  PointerEventData& data = *data_;
  if (!data.pointerDrag || (data.delta.x == 0 && data.delta.y == 0)) return;
  if (!data.dragging) {
    const Vector2 travel = data.position - data.pressPosition;
    // Compares squares to avoid a root. With a threshold of 10, travel of (6, 8) gives 100, which
    // is not below 100, so the drag begins.
    if (data.useDragThreshold && travel.SqrMagnitude() < dragThreshold * dragThreshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set after the begin event, so OnBeginDrag still reads dragging as false.
    data.dragging = true;
  }
  // A handler may have handed the drag to another node, or destroyed it.
  if (data.pointerPress && data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    // With the press cleared, Release sends this node neither a second pointer up nor a click.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Node* hit) {
  PointerEventData& data = *data_;
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  Node* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Testing pointerPress first keeps a missing press from matching a missing click handler, as
  // both are null.
  if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    lastClicked_ = clickHandler;
    lastClickTime_ = world_.GetTime().unscaledTime;
  }
  if (data.pointerDrag && data.dragging) {
    // The drop goes out while pointerDrag and dragging are still set, so its handler can see what
    // is being dropped.
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data); });
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                            [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
}

}  // namespace engine
