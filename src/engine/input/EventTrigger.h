// Relays every pointer event its node takes to the script callbacks registered for that kind. Taking
// every kind, it also takes drags and clicks away from handlers further up the hierarchy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
  KEEL_COMPONENT(EventTrigger, Component)

 public:
  enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    InitializePotentialDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
  };
  using Callback = std::function<void(PointerEventData*)>;
  using ListenerId = std::uint64_t;

  // An empty callback is refused (logged) with 0.
  ListenerId AddListener(EventTriggerType type, Callback callback);
  bool RemoveListener(ListenerId id);
  void RemoveAllListeners() { listeners_.clear(); }

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDrop(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 private:
  struct Listener {
    ListenerId id;
    EventTriggerType type;
    std::shared_ptr<const Callback> call;
  };
  // The listeners of that kind registered when the event arrived, in the order they were added.
  void Relay(EventTriggerType type, PointerEventData& eventData);

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
