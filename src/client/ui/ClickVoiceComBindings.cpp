/*
 * Binds the two sound settings, which a script's click handler can read from the component.
 */
#include "client/ui/ClickVoiceCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterClickVoiceComBindings(script::Binder& binder) {
  script::Class<ClickVoiceCom>(binder, "ClickVoiceCom")
      .Base<engine::Component>()
      .Field("evenid", &ClickVoiceCom::evenid)
      .Field("bloop", &ClickVoiceCom::bloop);
}
