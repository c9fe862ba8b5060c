// A swipe detector: at the end of a drag it says whether the last move went left (or nowhere) and calls
// the scripts back. Its other handlers do nothing; they make the node take the drag.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIDrop : public engine::Component,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
  KEEL_COMPONENT(UIDrop, engine::Component)

 public:
  UIDrop();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  bool toLeftDrag = false;
  engine::Ref<engine::Camera> _camera;
  DelegateNull EndDragCallback;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIDrop*));
  KEEL_HOTFIX_SLOT(Hotfix0_Start, void(UIDrop*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(UIDrop*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(UIDrop*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnBeginDrag, void(UIDrop*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDrag, void(UIDrop*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEndDrag, void(UIDrop*, engine::PointerEventData*));

 protected:
  void OnStart() override;
};

void RegisterUIDropBindings(script::Binder& binder);
