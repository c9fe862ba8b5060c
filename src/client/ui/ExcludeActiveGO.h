// Exclusive visibility of groups of nodes: choosing a status shows its nodes and hides the nodes that
// only other statuses list.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ExcludeActiveGO : public engine::Component {
  KEEL_COMPONENT(ExcludeActiveGO, engine::Component)

 public:
  struct Stat2SceneNodes {
    std::string status;
    std::vector<engine::Ref<engine::Node>> sceneNodes;
    static void DescribeFields(engine::RecordFields<Stat2SceneNodes>& fields);
  };

  ExcludeActiveGO();
  static void DescribeFields(engine::FieldList& fields);

  // An unknown status is logged and hides every listed node.
  void SetStatus(const std::string& status);

  std::vector<Stat2SceneNodes> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ExcludeActiveGO*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(ExcludeActiveGO*, const std::string&));
};

void RegisterExcludeActiveGOBindings(script::Binder& binder);
