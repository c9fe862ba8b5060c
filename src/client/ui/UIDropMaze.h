// A vertical swipe meter: sums the drag's vertical travel in sumY for the scripts' drag callback and
// starts again from 0 at the end of each drag.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIDropMaze : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
  KEEL_COMPONENT(UIDropMaze, engine::Component)

 public:
  UIDropMaze();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  // Adds the event's vertical delta first and calls back second; horizontal movement is ignored.
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // May be left empty; the end of a drag then only resets sumY.
  DelegateNull EndDragCallback;
  // May be left empty; the travel is still summed.
  DelegateNull OnDragCallback;
  // A signed sum, not a distance: 30 one way and 30 back gives 0.
  float sumY = 0;

  // Each slot takes the object first and then the method's arguments, with the event as a pointer
  // where the method has a reference. A change to a method's signature needs its slot and its
  // KEEL_HOTFIX line changed with it.
  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIDropMaze*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(UIDropMaze*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(UIDropMaze*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnBeginDrag, void(UIDropMaze*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDrag, void(UIDropMaze*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEndDrag, void(UIDropMaze*, engine::PointerEventData*));
};

void RegisterUIDropMazeBindings(script::Binder& binder);
