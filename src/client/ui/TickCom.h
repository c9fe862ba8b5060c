// A check box: a press flips it; GoTrue shows while it is on and GoFalse while it is off, and the
// scripts hear of flips (not of values they set themselves).
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class TickCom : public engine::Component, public engine::IPointerDownHandler {
  KEEL_COMPONENT(TickCom, engine::Component)

 public:
  TickCom();
  static void DescribeFields(engine::FieldList& fields);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void SetValue(bool isTrue, bool needcall);
  void SetTrue(bool isTrue);
  void SetTrueIndex(bool isTrue, int index);

  engine::Ref<engine::Node> GoTrue;
  engine::Ref<engine::Node> GoFalse;
  bool IsTrue = false;
  int index = 0;
  std::string content;
  DelegateBool funB;
  DelegateBoolInt funBI;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TickCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerDown, void(TickCom*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetValue, void(TickCom*, bool, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTrue, void(TickCom*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTrueIndex, void(TickCom*, bool, int));
};

void RegisterTickComBindings(script::Binder& binder);
