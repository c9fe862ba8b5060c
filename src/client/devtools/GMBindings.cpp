/*
 * Publishes the GM component to the scripts as a subclass of engine::Component, with its fields
 * bound by member pointer; IsDrage is a static field because all instances share one drag flag.
 */
#include "client/devtools/GM.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterGMBindings(script::Binder& binder) {
  script::Class<GM>(binder, "GM")
      .Base<engine::Component>()
      .Field("targetParent", &GM::targetParent)
      .Field("target", &GM::target)
      .Field("result", &GM::result)
      .Field("offect", &GM::offect)
      .StaticField("IsDrage", &GM::IsDrage)
      .Field("canvas", &GM::canvas)
      .Field("alpha", &GM::alpha)
      .Field("MemText", &GM::MemText)
      .Field("LeaveTime", &GM::LeaveTime)
      .Field("addTime", &GM::addTime)
      .Field("isOnShow", &GM::isOnShow)
      .Method("ShowSomeTime", &GM::ShowSomeTime);
}
