/*
 * Lets scripts set the threshold and the onPress callback and fire the press directly, while the
 * pointer handlers stay unbound.
 */
#include "client/ui/OneShotPressButton.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterOneShotPressButtonBindings(script::Binder& binder) {
  script::Class<OneShotPressButton>(binder, "OneShotPressButton")
      .Base<engine::Component>()
      .Field("pressThreshold", &OneShotPressButton::pressThreshold)
      .Field("onPress", &OneShotPressButton::onPress)
      .Method("TriggerPress", &OneShotPressButton::TriggerPress);
}
