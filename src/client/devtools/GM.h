// The floating debug button that opens the scripts' GM panel: the user drags it anywhere in its parent
// rectangle, and a click that does not end a drag runs main.OnHostEvent_OpenGm. After a drag starts the
// button is fully opaque for addTime seconds of game time, then fades back to `alpha`. Whether the
// button is shown at all is the scripts' decision (GameConst.UseGM). No hot-fix slots.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class GM : public engine::Component,
           public engine::IBeginDragHandler,
           public engine::IDragHandler,
           public engine::IEndDragHandler {
  KEEL_COMPONENT(GM, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  // Full opacity for addTime seconds from now, then the fade back.
  void ShowSomeTime();

  engine::Ref<engine::RectTransform> targetParent;
  engine::Ref<engine::RectTransform> target;
  // The last pointer position in targetParent's space, and the grab offset taken at the drag's start.
  engine::Vector2 result;
  engine::Vector2 offect;
  // A drag has started and the click that ends it has not been swallowed yet.
  inline static bool IsDrage = false;
  engine::Ref<engine::CanvasGroup> canvas;
  float alpha = 0.8f;
  engine::Ref<engine::Text> MemText;
  float LeaveTime = 0;
  float addTime = 2;
  bool isOnShow = false;

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnClick();
  // Where the pointer is in targetParent's space, into `result`.
  void TrackPointer(const engine::PointerEventData& eventData);
  void SetAlpha(float value);
  engine::Routine FadeBack();
};

void RegisterGMBindings(script::Binder& binder);
