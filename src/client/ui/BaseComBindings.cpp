/*
 * Exposes the shared settings and the callback slots to the scripts, for BaseCom and for the
 * classes bound with it as their base. The rectTransform property runs the caching lookup on
 * reading.
 */
#include "client/ui/BaseCom.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "script/Class.h"

void RegisterBaseComBindings(script::Binder& binder) {
  script::Class<BaseCom>(binder, "BaseCom")
      .Base<engine::Component>()
      .Field("id", &BaseCom::id)
      .Field("valid", &BaseCom::valid)
      .Field("use_enable", &BaseCom::use_enable)
      .Field("use_disable", &BaseCom::use_disable)
      .Field("IBack", &BaseCom::IBack)
      .Field("NullBack", &BaseCom::NullBack)
      .Field("ITBack", &BaseCom::ITBack)
      .Property("rectTransform", &BaseCom::rectTransform)
      .Method("CallBack", &BaseCom::CallBack);
}
