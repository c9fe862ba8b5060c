/*
 * Opens the pulse's settings and its start and stop to scripts. LightGraphic is bound as a
 * property through its getter alone, which also does the lookup on first use.
 */
#include "client/ui/UIBreathingLight.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIBreathingLightBindings(script::Binder& binder) {
  script::Class<UIBreathingLight>(binder, "UIBreathingLight")
      .Base<engine::Component>()
      .Field("duration", &UIBreathingLight::duration)
      .Field("minAlpha", &UIBreathingLight::minAlpha)
      .Field("maxAlpha", &UIBreathingLight::maxAlpha)
      .Field("autoPlay", &UIBreathingLight::autoPlay)
      .Property("LightGraphic", &UIBreathingLight::LightGraphic)
      .Method("Play", &UIBreathingLight::Play)
      .Method("Stop", &UIBreathingLight::Stop);
}
