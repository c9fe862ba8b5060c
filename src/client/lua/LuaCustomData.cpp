#include "client/lua/LuaCustomData.h"

#include "script/Class.h"

KEEL_REGISTER_COMPONENT(LuaCustomData, "LuaCustomData")

void LuaCustomData::DescribeFields(engine::FieldList& fields) {
  fields.Add("numberArray", &LuaCustomData::numberArray);
}

void RegisterLuaCustomDataBindings(script::Binder& binder) {
  script::Class<LuaCustomData>(binder, "LuaCustomData")
      .Base<engine::Component>()
      .Field("numberArray", &LuaCustomData::numberArray);
}
