/*
 * Gives scripts the toggle group with one writable setting, a query and a bulk reset, each bound
 * straight to the C++ member with no adapting code between.
 */
#include "engine/ui/RectComponent.h"
#include "engine/ui/ToggleGroup.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterToggleGroupBindings(Binder& binder) {
  using engine::ToggleGroup;
  Class<ToggleGroup>(binder, "engine.UI.ToggleGroup")
      .Base<engine::RectComponent>()
      .Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

}  // namespace script
