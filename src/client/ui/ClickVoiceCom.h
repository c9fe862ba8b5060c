// A click sound hook: its click handler does nothing until a script hot-fix gives it a body, which reads
// the sound's event id and loop switch from here.
#pragma once

#include "engine/Component.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ClickVoiceCom : public engine::Component, public engine::IPointerClickHandler {
  KEEL_COMPONENT(ClickVoiceCom, engine::Component)

 public:
  ClickVoiceCom();
  static void DescribeFields(engine::FieldList& fields);

  void OnPointerClick(engine::PointerEventData& eventData) override;

  int evenid = 1;
  bool bloop = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ClickVoiceCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerClick, void(ClickVoiceCom*, engine::PointerEventData*));
};

void RegisterClickVoiceComBindings(script::Binder& binder);
