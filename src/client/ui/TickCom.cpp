/*
 * Keeps an on/off state and shows the node that matches it. A press, SetTrue and SetTrueIndex all
 * go through SetValue: the press asks for the callbacks, while the other two pass needcall as
 * false and stay silent.
 */
#include "client/ui/TickCom.h"

#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TickCom, "TickCom")
KEEL_REGISTER_HOTFIX(TickCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TickCom, Hotfix0_OnPointerDown);
KEEL_REGISTER_HOTFIX(TickCom, Hotfix0_SetValue);
KEEL_REGISTER_HOTFIX(TickCom, Hotfix0_SetTrue);
KEEL_REGISTER_HOTFIX(TickCom, Hotfix0_SetTrueIndex);

TickCom::TickCom() {
  KEEL_HOTFIX_CTOR(TickCom, c_Hotfix0_ctor);
}

void TickCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("GoTrue", &TickCom::GoTrue);
  fields.Add("GoFalse", &TickCom::GoFalse);
  fields.Add("IsTrue", &TickCom::IsTrue);
  fields.Add("index", &TickCom::index);
  fields.Add("content", &TickCom::content);
}

void TickCom::OnPointerDown(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(TickCom, Hotfix0_OnPointerDown, &eventData);
  SetValue(!IsTrue, true);
}

void TickCom::SetValue(bool isTrue, bool needcall) {
  KEEL_HOTFIX(TickCom, Hotfix0_SetValue, isTrue, needcall);
  IsTrue = isTrue;
  if (GoTrue) GoTrue->SetActive(IsTrue);
  if (GoFalse) GoFalse->SetActive(!IsTrue);
  // The flag and both nodes are already up to date here, so a callback sees the new state.
  if (!needcall) return;
  // Copies: the first callback may replace the second or destroy the node.
  const DelegateBool byState = funB;
  const DelegateBoolInt byStateAndIndex = funBI;
  // Taken before either call so both callbacks hear the same flip: if the first one sets a true
  // state back to false, the second still receives true.
  const bool state = IsTrue;
  const int number = index;
  if (byState) byState(state);
  if (byStateAndIndex) byStateAndIndex(state, number);
}

void TickCom::SetTrue(bool isTrue) {
  KEEL_HOTFIX(TickCom, Hotfix0_SetTrue, isTrue);
  SetValue(isTrue, false);
}

void TickCom::SetTrueIndex(bool isTrue, int number) {
  KEEL_HOTFIX(TickCom, Hotfix0_SetTrueIndex, isTrue, number);
  // The number is only stored for funBI: after SetTrueIndex(true, 3), a press reports false and 3.
  index = number;
  SetValue(isTrue, false);
}
