// Press feedback: scales its target down while the pointer holds the node and back when it lets go,
// with one scale tween at a time.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ButtonCom : public engine::Component,
                  public engine::IPointerUpHandler,
                  public engine::IPointerDownHandler {
  KEEL_COMPONENT(ButtonCom, engine::Component)

 public:
  ButtonCom();
  static void DescribeFields(engine::FieldList& fields);

  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  float normal_size = 1;
  float down_size = 0.95f;
  engine::Ref<engine::Transform> target;
  engine::TweenHandle tween;
  float time = 0.1f;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ButtonCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(ButtonCom*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(ButtonCom*, engine::PointerEventData*));

 private:
  void ScaleTo(float size, const char* method);
};

void RegisterButtonComBindings(script::Binder& binder);
