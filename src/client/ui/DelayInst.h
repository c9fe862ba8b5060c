// Builds a heavy screen over several frames: one listed template per frame, copied at its anchor and,
// with `replace`, taking the anchor's place.
#pragma once

#include <string>
#include <vector>

#include "client/core/Delegates.h"
#include "client/ui/ExcludeActiveGO.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class DelayInst : public engine::Component {
  KEEL_COMPONENT(DelayInst, engine::Component)

 public:
  struct LoadInfo {
    engine::Ref<engine::Node> template_;
    engine::Ref<engine::Transform> anchorTrans;
    bool replace = true;
    static void DescribeFields(engine::RecordFields<LoadInfo>& fields);
  };

  DelayInst();
  static void DescribeFields(engine::FieldList& fields);

  engine::Routine LoadNodes();
  // Calls onLoadComplete again for every copy made so far (auto loading only).
  void TryReload();
  void LoadInst(const std::string& key);
  // The copy stands where the anchor stood, with its activation and its place in the status lists;
  // the anchor goes.
  void ReplaceParent(engine::Transform* newInst, engine::Transform* parent);

  bool autoLoad = true;
  std::vector<LoadInfo> loadList;
  std::vector<engine::Ref<engine::Transform>> _loadedInst;
  DelegateStringString onLoadComplete;
  engine::Ref<ExcludeActiveGO> _ctrlCom;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(DelayInst*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(DelayInst*));
  KEEL_HOTFIX_SLOT(Hotfix0_TryReload, void(DelayInst*));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadInst, void(DelayInst*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_ReplaceParent, void(DelayInst*, engine::Transform*, engine::Transform*));

 protected:
  void OnStart() override;
};

void RegisterDelayInstBindings(script::Binder& binder);
