/*
 * Stores positions under names and moves the node's rect to them. SetStatus and AnimToStatus both
 * resolve the name through GetStatusData, and SaveCurStatus appends the present position to the
 * same list.
 */
#include "client/ui/UIPosStatus.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIPosStatus, "UIPosStatus")
KEEL_REGISTER_HOTFIX(UIPosStatus, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIPosStatus, Hotfix0_GetStatusData);
KEEL_REGISTER_HOTFIX(UIPosStatus, Hotfix0_SetStatus);
KEEL_REGISTER_HOTFIX(UIPosStatus, Hotfix0_AnimToStatus);
KEEL_REGISTER_HOTFIX(UIPosStatus, Hotfix0_SaveCurStatus);

void UIPosStatus::StatusInfo::DescribeFields(engine::RecordFields<StatusInfo>& fields) {
  fields.Add("status", &StatusInfo::status);
  fields.Add("position", &StatusInfo::position);
}

UIPosStatus::UIPosStatus() {
  KEEL_HOTFIX_CTOR(UIPosStatus, c_Hotfix0_ctor);
}

void UIPosStatus::DescribeFields(engine::FieldList& fields) {
  fields.Add("statusList", &UIPosStatus::statusList);
}

engine::RectTransform& UIPosStatus::Rect() {
  // A plain node is turned into a rect here, so even reading the position in SaveCurStatus can
  // change the node.
  return GetNode().IsRect() ? *GetNode().GetRect() : GetNode().MakeRect();
}

engine::Vector3 UIPosStatus::GetStatusData(const std::string& status) {
  KEEL_HOTFIX(UIPosStatus, Hotfix0_GetStatusData, status);
  for (const StatusInfo& info : statusList) {
    // The first match wins; a later entry with the same name is not reached.
    if (info.status == status) return info.position;
  }
  return {};
}

void UIPosStatus::SetStatus(const std::string& status) {
  KEEL_HOTFIX(UIPosStatus, Hotfix0_SetStatus, status);
  // An unknown name comes back as zero, so the rect then goes to (0, 0) instead of staying put.
  const engine::Vector3 position = GetStatusData(status);
  Rect().SetAnchoredPosition({position.x, position.y});
}

void UIPosStatus::AnimToStatus(const std::string& status, float duration) {
  KEEL_HOTFIX(UIPosStatus, Hotfix0_AnimToStatus, status, duration);
  engine::Tweens::LocalMove(GetTransform(), GetStatusData(status), duration);
}

void UIPosStatus::SaveCurStatus() {
  KEEL_HOTFIX(UIPosStatus, Hotfix0_SaveCurStatus);
  const engine::Vector2 anchored = Rect().AnchoredPosition();
  // Appends and never replaces, so two saves give two entries; z is 0 because an anchored position
  // has only x and y.
  statusList.push_back({"", {anchored.x, anchored.y, 0}});
}
