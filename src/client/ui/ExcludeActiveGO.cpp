/*
 * Switches a group of scene nodes between named statuses, showing the chosen status's nodes and
 * hiding the others. SetStatus first collects the nodes to keep and then sets the active state of
 * each listed node.
 */
#include "client/ui/ExcludeActiveGO.h"

#include <algorithm>

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/ui/ExpandTransform.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ExcludeActiveGO, "ExcludeActiveGO")
KEEL_REGISTER_HOTFIX(ExcludeActiveGO, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ExcludeActiveGO, Hotfix0_SetStatus);

void ExcludeActiveGO::Stat2SceneNodes::DescribeFields(engine::RecordFields<Stat2SceneNodes>& fields) {
  fields.Add("status", &Stat2SceneNodes::status);
  fields.Add("sceneNodes", &Stat2SceneNodes::sceneNodes);
}

ExcludeActiveGO::ExcludeActiveGO() {
  KEEL_HOTFIX_CTOR(ExcludeActiveGO, c_Hotfix0_ctor);
}

void ExcludeActiveGO::DescribeFields(engine::FieldList& fields) {
  fields.Add("statusList", &ExcludeActiveGO::statusList);
}

void ExcludeActiveGO::SetStatus(const std::string& status) {
  KEEL_HOTFIX(ExcludeActiveGO, Hotfix0_SetStatus, status);
  const auto chosen = std::find_if(statusList.begin(), statusList.end(),
                                   [&](const Stat2SceneNodes& entry) { return entry.status == status; });
  // Nodes shared between statuses need this list, or a later entry for another status would switch
  // them off again.
  std::vector<engine::Node*> keep;
  // An unknown status is logged and leaves keep empty, so the listed nodes all go inactive.
  if (chosen == statusList.end()) {
    base::Log::Error("", "status :" + status + " not found:" + ExpandTransform::GetPath(&GetTransform()) +
                             "\n " + GameLua::GetTraceback());
  } else {
    for (const auto& node : chosen->sceneNodes) keep.push_back(node.Get());
  }
  for (const Stat2SceneNodes& entry : statusList) {
    for (const auto& node : entry.sceneNodes) {
      if (!node) continue;
      const bool kept = std::find(keep.begin(), keep.end(), node.Get()) != keep.end();
      // If A lists n1 and n2, and B lists n2 and n3, choosing B turns n1 off and leaves n2 and n3
      // on.
      node->SetActive(entry.status == status || kept);
    }
  }
}
