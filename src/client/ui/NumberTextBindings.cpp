/*
 * Makes NumberText available to scripts as an engine component, with its roll state as fields and
 * its value and refresh methods, while the wake and update callbacks stay unbound.
 */
#include "client/ui/NumberText.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterNumberTextBindings(script::Binder& binder) {
  // Fields are bound as plain members, so a script that writes end_long_value does not run
  // SetValue or UpdateUI.
  script::Class<NumberText>(binder, "NumberText")
      .Base<engine::Component>()
      .Field("keep", &NumberText::keep)
      .Field("speed", &NumberText::speed)
      .Field("end_long_value", &NumberText::end_long_value)
      .Field("format", &NumberText::format)
      .Field("text", &NumberText::text)
      .Field("need_change", &NumberText::need_change)
      .Field("delta_once", &NumberText::delta_once)
      .Field("cur_long_value", &NumberText::cur_long_value)
      .Field("is_add", &NumberText::is_add)
      .Field("show_add", &NumberText::show_add)
      .Method("InitValue", &NumberText::InitValue)
      .Method("AddValue", &NumberText::AddValue)
      .Method("SetValue", &NumberText::SetValue)
      .Method("UpdateUI", &NumberText::UpdateUI);
}
