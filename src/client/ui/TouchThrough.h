// Lets presses, releases and clicks through to what lies below: each is passed on to the nearest handler
// of the nodes under the pointer other than its own; a click also calls clickFunc first.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class TouchThrough : public engine::Component,
                     public engine::IPointerClickHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  KEEL_COMPONENT(TouchThrough, engine::Component)

 public:
  TouchThrough();

  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  DelegateNull clickFunc;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TouchThrough*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerClick, void(TouchThrough*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(TouchThrough*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(TouchThrough*, engine::PointerEventData*));
};

void RegisterTouchThroughBindings(script::Binder& binder);
