// A repeating long press: held for pressThreshold seconds of game time it calls onPress(true), then
// onPress(false) every interval seconds; the release calls onClick(false) when no press call came, else
// onPressUp(false).
#pragma once

#include <memory>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class PressButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  KEEL_COMPONENT(PressButton, engine::Component)

 public:
  PressButton();
  static void DescribeFields(engine::FieldList& fields);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Ends the press in progress without a click: the gesture loses its click and the button on the node
  // leaves its pressed look.
  void StopTrigger();

  float pressThreshold = 0.3f;
  float interval = 0.1f;
  DelegateBool onPress;
  DelegateBool onPressUp;
  DelegateBool onClick;
  float _nextTrigger = 0;
  bool _isPressing = false;
  bool _isFirstTime = false;
  // The event system's data of the press in progress, while it lives.
  std::weak_ptr<engine::PointerEventData> _eventData;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(PressButton*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(PressButton*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(PressButton*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_Update, void(PressButton*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(PressButton*));
  KEEL_HOTFIX_SLOT(Hotfix0_StopTrigger, void(PressButton*));

 protected:
  void OnUpdate() override;
  void OnDisable() override;
};

void RegisterPressButtonBindings(script::Binder& binder);
