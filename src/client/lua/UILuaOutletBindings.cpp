/*
 * Exposes the outlet component to scripts with two of its fields; OutletInfos is not among them.
 */
#include "client/lua/UILuaOutlet.h"
#include "script/Class.h"

void RegisterUILuaOutletBindings(script::Binder& binder) {
  script::Class<UILuaOutlet>(binder, "UILuaOutlet")
      .Base<engine::Component>()
      .Field("FillByObjectName", &UILuaOutlet::FillByObjectName)
      .Field("OutletTagName", &UILuaOutlet::OutletTagName);
}
