// Drags its rect inside configured bounds (by default x -640 to 640, y -360 to 360) and, with auto_move,
// lets it glide on after the release, slowing by auto_move_speed each frame.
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

// Implements the three drag interfaces, so the pointer events of a drag arrive here, while OnStart
// and OnUpdate come from the component's own life cycle.
class SimpleDrag : public engine::Component,
                   public engine::IDragHandler,
                   public engine::IBeginDragHandler,
                   public engine::IEndDragHandler {
  KEEL_COMPONENT(SimpleDrag, engine::Component)

 public:
  SimpleDrag();
  static void DescribeFields(engine::FieldList& fields);

  void OnDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnMove(float dx, float dy);

  // validx and validy go to PanWithin as a pair, x first.
  bool validx = true;
  bool validy = true;
  bool auto_move = false;
  // Set at the end of a drag and cleared at the beginning of the next; it is runtime state and not
  // among the described fields.
  bool _auto_move = false;
  // Given as x, y, width, height: -640 + 1280 = 640 and -360 + 720 = 360 are the far edges.
  engine::Rect bound{-640, -360, 1280, 720};
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Vector2 end_delta;
  // Used once per update with no elapsed time passed along, so the slowing counts frames, not
  // seconds.
  float auto_move_speed = 0.97f;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SimpleDrag*));
  KEEL_HOTFIX_SLOT(Hotfix0_Start, void(SimpleDrag*));
  KEEL_HOTFIX_SLOT(Hotfix0_Update, void(SimpleDrag*));
  // Events are handed over as pointers although the methods take references; the arguments in the
  // matching KEEL_HOTFIX line must fit this signature.
  KEEL_HOTFIX_SLOT(Hotfix0_OnDrag, void(SimpleDrag*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnBeginDrag, void(SimpleDrag*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEndDrag, void(SimpleDrag*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnMove, void(SimpleDrag*, float, float));

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterSimpleDragBindings(script::Binder& binder);
