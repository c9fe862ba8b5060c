/*
 * Opens the overlays to scripts at two levels: static functions that find the host themselves, and
 * methods and fields on an instance. Without a host the static Wait, SetEven and Clear log and do
 * nothing, whereas _Wait, _SetEven and _Clear need an instance, and GetInstance can give null.
 */
#include "client/ui/UIComUtil.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIComUtilBindings(script::Binder& binder) {
  using U = UIComUtil;
  script::Class<U>(binder, "UIComUtil")
      .Base<engine::Component>()
      .StaticFunction("GetInstance", &U::GetInstance)
      .StaticFunction("Wait", &U::Wait)
      .StaticFunction("SetEven", &U::SetEven)
      .StaticFunction("Clear", &U::Clear)
      .Method("_Wait", &U::_Wait)
      .Method("_SetEven", &U::_SetEven)
      .Method("_Clear", &U::_Clear)
      .Field("RefCount", &U::RefCount)
      .Field("TouchMaskRefCount", &U::TouchMaskRefCount)
      .Field("waitTimeout", &U::waitTimeout)
      .Field("eventTimeout", &U::eventTimeout)
      .Field("_dt", &U::_dt)
      .Field("_waitShowTime", &U::_waitShowTime)
      .Field("_eventShowTime", &U::_eventShowTime)
      .Field("timeNow", &U::timeNow)
      .Field("wait_text_in", &U::wait_text_in)
      .Field("wait_go_in", &U::wait_go_in)
      .Field("even_root", &U::even_root);
}
