/*
 * Holds what the UI components built on it share: described settings, a cached rect and the
 * raising of the finish callbacks. Nothing here calls CallBack; that is left to subclasses and
 * scripts.
 */
#include "client/ui/BaseCom.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(BaseCom, "BaseCom")
KEEL_REGISTER_HOTFIX(BaseCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(BaseCom, Hotfix0_get_rectTransform);
KEEL_REGISTER_HOTFIX(BaseCom, Hotfix0_CallBack);

BaseCom::BaseCom() {
  KEEL_HOTFIX_CTOR(BaseCom, c_Hotfix0_ctor);
}

void BaseCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("id", &BaseCom::id);
  fields.Add("valid", &BaseCom::valid);
  fields.Add("use_enable", &BaseCom::use_enable);
  fields.Add("use_disable", &BaseCom::use_disable);
}

engine::RectTransform* BaseCom::rectTransform() {
  KEEL_HOTFIX(BaseCom, Hotfix0_get_rectTransform);
  // A failed lookup is not remembered, so a rect added later is still found.
  if (!_rectTransform) _rectTransform = GetNode().GetRect();
  return _rectTransform.Get();
}

void BaseCom::CallBack() {
  KEEL_HOTFIX(BaseCom, Hotfix0_CallBack);
  // Copies: a callback may replace the others.
  const DelegateNull nullBack = NullBack;
  const DelegateInt iBack = IBack;
  const DelegateIntTransform itBack = ITBack;
  // From here on only locals are used, so a callback that changes id does not alter what the later
  // ones receive.
  const int number = id;
  const engine::Ref<engine::Transform> transform(&GetTransform());
  if (nullBack) nullBack();
  if (iBack) iBack(number);
  if (itBack) itBack(number, transform.Get());
}
