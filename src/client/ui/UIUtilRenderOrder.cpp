#include "client/ui/UIUtil.h"
#include "engine/ui/Graphic.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRaycast);

void UIUtil::SetRaycast(engine::Transform* ts, bool can, const std::string& path, bool all) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRaycast, ts, can, path, all);
  if (!ts) return;
  if (!all) {
    if (auto* graphic = GetComponent<engine::Graphic>(ts, path)) graphic->SetRaycastTarget(can);
    return;
  }
  for (engine::Graphic* graphic : ts->GetNode().GetComponentsInChildren<engine::Graphic>(true))
    graphic->SetRaycastTarget(can);
}
