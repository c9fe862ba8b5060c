/*
 * Binds the touch effect to scripts, including the particle system and camera that OnWake finds,
 * so a script can replace either.
 */
#include "client/ui/ClickEffect.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterClickEffectBindings(script::Binder& binder) {
  script::Class<ClickEffect>(binder, "ClickEffect")
      .Base<engine::Component>()
      .Field("effect", &ClickEffect::effect)
      .Field("orderInLayer", &ClickEffect::orderInLayer)
      .Field("_particle", &ClickEffect::_particle)
      .Field("_camera", &ClickEffect::_camera);
}
