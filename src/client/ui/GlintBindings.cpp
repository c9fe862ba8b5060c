/*
 * Binds the blink's settings and its running state, so that scripts can pause it through bvalid or
 * give it another colour.
 */
#include "client/ui/Glint.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterGlintBindings(script::Binder& binder) {
  script::Class<Glint>(binder, "Glint")
      .Base<engine::Component>()
      .Field("bvalid", &Glint::bvalid)
      .Field("image", &Glint::image)
      .Field("color", &Glint::color)
      .Field("badd", &Glint::badd)
      .Field("speed", &Glint::speed)
      .Field("min", &Glint::min)
      .Field("max", &Glint::max);
}
