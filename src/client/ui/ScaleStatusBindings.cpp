/*
 * Gives scripts the four calls of ScaleStatus; statusList itself is not bound, so scripts add to
 * it through SaveCurStatus.
 */
#include "client/ui/ScaleStatus.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterScaleStatusBindings(script::Binder& binder) {
  script::Class<ScaleStatus>(binder, "ScaleStatus")
      .Base<engine::Component>()
      .Method("GetStatusData", &ScaleStatus::GetStatusData)
      .Method("SetStatus", &ScaleStatus::SetStatus)
      .Method("AnimToStatus", &ScaleStatus::AnimToStatus)
      .Method("SaveCurStatus", &ScaleStatus::SaveCurStatus);
}
