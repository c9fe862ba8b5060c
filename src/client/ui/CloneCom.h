// Builds a numbered row of items ("1", "2", ...) from a template under a parent, reusing the items it
// built before, and calls the scripts back for each.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class CloneCom : public engine::Component {
  KEEL_COMPONENT(CloneCom, engine::Component)

 public:
  CloneCom();
  static void DescribeFields(engine::FieldList& fields);

  // Hides every numbered child of `parent`, then shows (with autoshow) and calls back items 1 to count,
  // copying the template for those that do not exist yet. Children named with words are left alone.
  void Clone(int count);
  // Calls back items 1 to total again without touching their activation.
  void UpdateData();

  int id = 1;
  engine::Ref<engine::Node> template_;
  engine::Ref<engine::Transform> parent;
  int total = 0;
  bool autoshow = true;
  DelegateIntTransform fun;
  DelegateIntIntTransform funid;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(CloneCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(CloneCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_Clone, void(CloneCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateData, void(CloneCom*));

 protected:
  void OnWake() override;

 private:
  void Call(int number, engine::Transform& item);
};

void RegisterCloneComBindings(script::Binder& binder);
