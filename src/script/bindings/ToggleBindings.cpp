/*
 * Exposes a toggle's state, group and graphic to scripts as read-write properties, and its change
 * event as methods that add and remove listeners. AddValueChangedListener returns what AddListener
 * gives back, while RemoveValueChangedListener takes a 64-bit id, so a script that drops a single
 * listener must have kept that id.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterToggleBindings(Binder& binder) {
  using engine::Toggle;
  Class<Toggle>(binder, "engine.UI.Toggle")
      .Base<engine::Selectable>()
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      .Property("group", &Toggle::Group, &Toggle::SetGroup)
      .Property("graphic", &Toggle::CheckGraphic, &Toggle::SetCheckGraphic)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      .Method(
          "AddValueChangedListener",
          [](Toggle& t, std::function<void(bool)> f) { return t.OnValueChanged().AddListener(std::move(f)); })
      .Method("RemoveValueChangedListener",
              [](Toggle& t, std::uint64_t id) { return t.OnValueChanged().RemoveListener(id); })
      .Method("RemoveAllValueChangedListeners", [](Toggle& t) { t.OnValueChanged().RemoveAllListeners(); });
}

}  // namespace script
