/*
 * Supplies what enter and exit animations share, while the play methods are left to subclasses.
 * Enabling the component leads straight to the subclass's PlayEnterAnim; the exit animation is not
 * started from here.
 */
#include "client/ui/InOutAnim.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(InOutAnim, "InOutAnim")
KEEL_REGISTER_HOTFIX(InOutAnim, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(InOutAnim, Hotfix0_get_EnterDuration);
KEEL_REGISTER_HOTFIX(InOutAnim, Hotfix0_get_ExitDuration);
KEEL_REGISTER_HOTFIX(InOutAnim, Hotfix0_get_rectTransform);
KEEL_REGISTER_HOTFIX(InOutAnim, Hotfix0_OnEnable);

InOutAnim::InOutAnim() {
  KEEL_HOTFIX_CTOR(InOutAnim, c_Hotfix0_ctor);
}

void InOutAnim::DescribeFields(engine::FieldList& fields) {
  fields.Add("autoPlay", &InOutAnim::autoPlay);
  fields.Add("duration", &InOutAnim::duration);
  fields.Add("enter", &InOutAnim::enter);
  fields.Add("exit", &InOutAnim::exit);
}

float InOutAnim::EnterDuration() {
  KEEL_HOTFIX(InOutAnim, Hotfix0_get_EnterDuration);
  // With the default duration of 0.3, clearing enter makes this 0, so it cannot lengthen a
  // longest-of-all total.
  return enter ? duration : 0;
}

float InOutAnim::ExitDuration() {
  KEEL_HOTFIX(InOutAnim, Hotfix0_get_ExitDuration);
  return exit ? duration : 0;
}

engine::RectTransform* InOutAnim::rectTransform() {
  KEEL_HOTFIX(InOutAnim, Hotfix0_get_rectTransform);
  // A null result is not remembered as an answer: the node is asked again on the next call.
  if (!_rectTransform) _rectTransform = GetNode().GetRect();
  return _rectTransform.Get();
}

void InOutAnim::OnEnable() {
  KEEL_HOTFIX(InOutAnim, Hotfix0_OnEnable);
  PlayEnterAnim();
}
