/*
 * Finds a scale by name in statusList and puts it on the node, at once in SetStatus or through a
 * tween in AnimToStatus. Both go through GetStatusData, so an unknown name brings the scale to one
 * instead of leaving it as it was.
 */
#include "client/ui/ScaleStatus.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ScaleStatus, "ScaleStatus")
KEEL_REGISTER_HOTFIX(ScaleStatus, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ScaleStatus, Hotfix0_GetStatusData);
KEEL_REGISTER_HOTFIX(ScaleStatus, Hotfix0_SetStatus);
KEEL_REGISTER_HOTFIX(ScaleStatus, Hotfix0_AnimToStatus);
KEEL_REGISTER_HOTFIX(ScaleStatus, Hotfix0_SaveCurStatus);

void ScaleStatus::StatusInfo::DescribeFields(engine::RecordFields<StatusInfo>& fields) {
  fields.Add("status", &StatusInfo::status);
  fields.Add("scale", &StatusInfo::scale);
}

ScaleStatus::ScaleStatus() {
  KEEL_HOTFIX_CTOR(ScaleStatus, c_Hotfix0_ctor);
}

void ScaleStatus::DescribeFields(engine::FieldList& fields) {
  fields.Add("statusList", &ScaleStatus::statusList);
}

engine::Vector3 ScaleStatus::GetStatusData(const std::string& status) {
  KEEL_HOTFIX(ScaleStatus, Hotfix0_GetStatusData, status);
  // The search runs from the front, so a later entry with the same name is never reached.
  for (const StatusInfo& info : statusList) {
    if (info.status == status) return info.scale;
  }
  return engine::Vector3::One();
}

void ScaleStatus::SetStatus(const std::string& status) {
  KEEL_HOTFIX(ScaleStatus, Hotfix0_SetStatus, status);
  GetTransform().SetLocalScale(GetStatusData(status));
}

void ScaleStatus::AnimToStatus(const std::string& status, float duration) {
  KEEL_HOTFIX(ScaleStatus, Hotfix0_AnimToStatus, status, duration);
  // The target is looked up once, at the call; later changes to statusList do not redirect the
  // tween.
  engine::Tweens::Scale(GetTransform(), GetStatusData(status), duration);
}

void ScaleStatus::SaveCurStatus() {
  KEEL_HOTFIX(ScaleStatus, Hotfix0_SaveCurStatus);
  // Each call adds an entry at the end; none is replaced.
  statusList.push_back({"", GetTransform().LocalScale()});
}
