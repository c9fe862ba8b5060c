/*
 * Lets scripts look up, apply, animate and save position presets. The preset list itself is not
 * registered, so scripts work through these methods.
 */
#include "client/ui/UIPosStatus.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterUIPosStatusBindings(script::Binder& binder) {
  script::Class<UIPosStatus>(binder, "UIPosStatus")
      .Base<engine::Component>()
      .Method("GetStatusData", &UIPosStatus::GetStatusData)
      .Method("SetStatus", &UIPosStatus::SetStatus)
      .Method("AnimToStatus", &UIPosStatus::AnimToStatus)
      .Method("SaveCurStatus", &UIPosStatus::SaveCurStatus);
}
