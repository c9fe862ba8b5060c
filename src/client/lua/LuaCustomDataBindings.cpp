/*
 * Lets scripts reach numberArray on the component, with engine::Component as base.
 */
#include "client/lua/LuaCustomData.h"
#include "script/Class.h"

void RegisterLuaCustomDataBindings(script::Binder& binder) {
  script::Class<LuaCustomData>(binder, "LuaCustomData")
      .Base<engine::Component>()
      .Field("numberArray", &LuaCustomData::numberArray);
}
