// Named scale presets for its node, switched at once or with a tween.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/math/Vector3.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ScaleStatus : public engine::Component {
  KEEL_COMPONENT(ScaleStatus, engine::Component)

 public:
  // One preset: a name and a full local scale, z included. DescribeFields lists both members for
  // the engine's records.
  struct StatusInfo {
    std::string status;
    engine::Vector3 scale;
    static void DescribeFields(engine::RecordFields<StatusInfo>& fields);
  };

  ScaleStatus();
  static void DescribeFields(engine::FieldList& fields);

  // The first entry of that name, or one.
  engine::Vector3 GetStatusData(const std::string& status);
  // Overwrites all three axes of the local scale; a name not in the list gives one.
  void SetStatus(const std::string& status);
  // Resolves the name as SetStatus does, then tweens to that scale over `duration`.
  void AnimToStatus(const std::string& status, float duration);
  // Appends the node's current local scale to statusList.
  void SaveCurStatus();

  // Order matters: for a repeated name the earliest entry wins.
  std::vector<StatusInfo> statusList;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ScaleStatus*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetStatusData, engine::Vector3(ScaleStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetStatus, void(ScaleStatus*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AnimToStatus, void(ScaleStatus*, const std::string&, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SaveCurStatus, void(ScaleStatus*));
};

void RegisterScaleStatusBindings(script::Binder& binder);
