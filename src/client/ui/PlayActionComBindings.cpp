/*
 * Gives scripts both play methods and the two component references, so that a script can point
 * them elsewhere before the first play.
 */
#include "client/ui/PlayActionCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterPlayActionComBindings(script::Binder& binder) {
  script::Class<PlayActionCom>(binder, "PlayActionCom")
      .Base<engine::Component>()
      .Field("animator", &PlayActionCom::animator)
      .Field("animation", &PlayActionCom::animation)
      .Method("PlayAnimator", &PlayActionCom::PlayAnimator)
      .Method("PlayAnimation", &PlayActionCom::PlayAnimation);
}
