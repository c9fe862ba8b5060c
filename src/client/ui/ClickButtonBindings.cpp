/*
 * Binds the clickable button to scripts, which put their handler in CilckEvent.
 */
#include "client/ui/ClickButton.h"
#include "engine/ui/Button.h"
#include "script/Class.h"

void RegisterClickButtonBindings(script::Binder& binder) {
  script::Class<ClickButton>(binder, "ClickButton")
      .Base<engine::Button>()
      .Field("CilckEvent", &ClickButton::CilckEvent);
}
