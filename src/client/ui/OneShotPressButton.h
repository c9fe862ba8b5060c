// A long press that fires once: held for pressThreshold seconds of game time, it calls onPress; a
// release before that calls nothing.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

// Holds no press flag or timer of its own: a press in progress exists only as the routine behind
// pending_.
class OneShotPressButton : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
  KEEL_COMPONENT(OneShotPressButton, engine::Component)

 public:
  OneShotPressButton();
  static void DescribeFields(engine::FieldList& fields);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Calls onPress at once; a direct call neither waits nor cancels a hold in progress, which can
  // still fire.
  void TriggerPress();

  float pressThreshold = 0.3f;
  // May be empty, in which case a completed hold does nothing.
  DelegateNull onPress;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(OneShotPressButton*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(OneShotPressButton*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerUp, void(OneShotPressButton*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_TriggerPress, void(OneShotPressButton*));

 private:
  engine::Routine TriggerLater();
  // Keeps the last routine's handle even after it has ended, so StopRoutine is also called with
  // finished and never-started handles.
  engine::RoutineHandle pending_;
};

void RegisterOneShotPressButtonBindings(script::Binder& binder);
