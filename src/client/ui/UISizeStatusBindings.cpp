/*
 * Gives scripts the size presets' apply and save calls, plus the StatusType values under their C++
 * names. The preset list itself is not registered.
 */
#include "client/ui/UISizeStatus.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUISizeStatusBindings(script::Binder& binder) {
  using Type = UISizeStatus::StatusType;
  script::Class<UISizeStatus>(binder, "UISizeStatus")
      .Base<engine::Component>()
      .Enum<Type>("StatusType", {{"Size", Type::Size}, {"Width", Type::Width}, {"Height", Type::Height}})
      .Method("SetStatus", &UISizeStatus::SetStatus)
      .Method("SaveCurStatus", &UISizeStatus::SaveCurStatus);
}
