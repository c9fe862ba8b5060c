// Drags its rect sideways by up to half its width either way (the width made adaptive to the screen on
// request) and lets it glide on after the release, slowing by auto_move_speed each frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class DragCom : public engine::Component,
                public engine::IDragHandler,
                public engine::IBeginDragHandler,
                public engine::IEndDragHandler {
  KEEL_COMPONENT(DragCom, engine::Component)

 public:
  DragCom();
  static void DescribeFields(engine::FieldList& fields);

  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnMove(float dx, float dy);

  bool adaptive = false;
  bool validx = false;
  bool validy = false;
  float MakeHeight = 1560;
  engine::Rect bound;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 end_delta;
  bool auto_move = false;
  float auto_move_speed = 0.97f;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(DragCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Start, void(DragCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Update, void(DragCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDrag, void(DragCom*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnBeginDrag, void(DragCom*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEndDrag, void(DragCom*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnMove, void(DragCom*, float, float));

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterDragComBindings(script::Binder& binder);
