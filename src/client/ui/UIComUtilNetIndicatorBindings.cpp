/*
 * Opens the network indicator to scripts: GetInstance as a static function, the rest on the
 * instance. The running values _waitShowTime and _dt are not registered here.
 */
#include "client/ui/UIComUtilNetIndicator.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIComUtilNetIndicatorBindings(script::Binder& binder) {
  using U = UIComUtilNetIndicator;
  script::Class<U>(binder, "UIComUtilNetIndicator")
      .Base<engine::Component>()
      .StaticFunction("GetInstance", &U::GetInstance)
      .Method("Wait", &U::Wait)
      .Method("Clear", &U::Clear)
      .Field("RefCount", &U::RefCount)
      .Field("wait_go", &U::wait_go)
      .Field("waitTimeout", &U::waitTimeout);
}
