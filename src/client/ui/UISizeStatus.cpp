/*
 * Applies named sizes to the node's rect and records its current size as a new preset. Unlike a
 * first-match lookup, SetStatus runs through the whole list.
 */
#include "client/ui/UISizeStatus.h"

#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UISizeStatus, "UISizeStatus")
KEEL_REGISTER_HOTFIX(UISizeStatus, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UISizeStatus, Hotfix0_SetStatus);
KEEL_REGISTER_HOTFIX(UISizeStatus, Hotfix0_SaveCurStatus);

void UISizeStatus::StatusInfo::DescribeFields(engine::RecordFields<StatusInfo>& fields) {
  fields.Add("status", &StatusInfo::status);
  fields.Add("type", &StatusInfo::type);
  fields.Add("size", &StatusInfo::size);
}

UISizeStatus::UISizeStatus() {
  KEEL_HOTFIX_CTOR(UISizeStatus, c_Hotfix0_ctor);
}

void UISizeStatus::DescribeFields(engine::FieldList& fields) {
  fields.Add("statusList", &UISizeStatus::statusList);
}

engine::RectTransform& UISizeStatus::Rect() {
  return GetNode().IsRect() ? *GetNode().GetRect() : GetNode().MakeRect();
}

void UISizeStatus::SetStatus(const std::string& status) {
  KEEL_HOTFIX(UISizeStatus, Hotfix0_SetStatus, status);
  using Axis = engine::RectTransform::Axis;
  for (const StatusInfo& info : statusList) {
    if (info.status != status) continue;
    // Each test excludes the opposite type, so Size passes both. Since the loop goes on after a
    // match, a Width entry with x 200 and a Height entry with y 80 under one name together give
    // 200 by 80; on the same axis the later entry wins.
    if (info.type != StatusType::Height) Rect().SetSizeWithCurrentAnchors(Axis::Horizontal, info.size.x);
    if (info.type != StatusType::Width) Rect().SetSizeWithCurrentAnchors(Axis::Vertical, info.size.y);
  }
}

void UISizeStatus::SaveCurStatus() {
  KEEL_HOTFIX(UISizeStatus, Hotfix0_SaveCurStatus);
  statusList.push_back({"", StatusType::Size, Rect().Size()});
}
