/*
 * Stores name and colour pairs and applies them to the graphic on the same node. Reading and
 * writing the colour both go through graphic(), and without a graphic neither does anything.
 */
#include "client/ui/ColorStatus.h"

#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ColorStatus, "ColorStatus")
KEEL_REGISTER_HOTFIX(ColorStatus, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ColorStatus, Hotfix0_SetStatus);
KEEL_REGISTER_HOTFIX(ColorStatus, Hotfix0_SaveCurStatus);
KEEL_REGISTER_HOTFIX(ColorStatus, Hotfix0_get_graphic);

void ColorStatus::StatusInfo::DescribeFields(engine::RecordFields<StatusInfo>& fields) {
  fields.Add("status", &StatusInfo::status);
  fields.Add("color", &StatusInfo::color);
}

ColorStatus::ColorStatus() {
  KEEL_HOTFIX_CTOR(ColorStatus, c_Hotfix0_ctor);
}

void ColorStatus::DescribeFields(engine::FieldList& fields) {
  fields.Add("statusList", &ColorStatus::statusList);
}

engine::Graphic* ColorStatus::graphic() {
  KEEL_HOTFIX(ColorStatus, Hotfix0_get_graphic);
  // Looked up on first use and kept; while none is found, each call searches again.
  if (!_graphic) _graphic = GetNode().GetComponent<engine::Graphic>();
  return _graphic.Get();
}

void ColorStatus::SetStatus(const std::string& status) {
  KEEL_HOTFIX(ColorStatus, Hotfix0_SetStatus, status);
  engine::Graphic* target = graphic();
  if (!target) return;
  // The loop does not stop at a match, so with two entries of one name the later colour remains.
  for (const StatusInfo& info : statusList) {
    if (info.status == status) target->SetColor(info.color);
  }
}

void ColorStatus::SaveCurStatus() {
  KEEL_HOTFIX(ColorStatus, Hotfix0_SaveCurStatus);
  if (engine::Graphic* target = graphic()) statusList.push_back({"", target->GetColor()});
}
