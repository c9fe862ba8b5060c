/*
 * Opens the check box to scripts, including the two callbacks, which they assign as fields.
 * Writing the IsTrue field bypasses SetValue, so the two nodes keep their old visibility until
 * SetValue next runs.
 */
#include "client/ui/TickCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTickComBindings(script::Binder& binder) {
  script::Class<TickCom>(binder, "TickCom")
      .Base<engine::Component>()
      .Field("GoTrue", &TickCom::GoTrue)
      .Field("GoFalse", &TickCom::GoFalse)
      .Field("IsTrue", &TickCom::IsTrue)
      .Field("index", &TickCom::index)
      .Field("content", &TickCom::content)
      .Field("funB", &TickCom::funB)
      .Field("funBI", &TickCom::funBI)
      .Method("SetValue", &TickCom::SetValue)
      .Method("SetTrue", &TickCom::SetTrue)
      .Method("SetTrueIndex", &TickCom::SetTrueIndex);
}
