// Base of the timed UI components: the number handed back to the scripts, the run switch of the timed
// subclasses, and the three callbacks raised when one finishes (no argument, id, id and transform).
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class BaseCom : public engine::Component {
  KEEL_COMPONENT(BaseCom, engine::Component)

 public:
  BaseCom();
  static void DescribeFields(engine::FieldList& fields);

  // The rect of the component's own node, looked up on first use and kept; null on a plain node.
  engine::RectTransform* rectTransform();
  // Raises, each when set and in this order, NullBack(), IBack(id), ITBack(id, transform).
  void CallBack();

  int id = 0;
  bool valid = false;
  bool use_enable = false;
  bool use_disable = true;
  DelegateInt IBack;
  DelegateNull NullBack;
  DelegateIntTransform ITBack;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(BaseCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_rectTransform, engine::RectTransform*(BaseCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_CallBack, void(BaseCom*));

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

void RegisterBaseComBindings(script::Binder& binder);
