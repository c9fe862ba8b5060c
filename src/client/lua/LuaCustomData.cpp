/*
 * Registers the component and describes numberArray as its one field.
 */
#include "client/lua/LuaCustomData.h"

KEEL_REGISTER_COMPONENT(LuaCustomData, "LuaCustomData")

void LuaCustomData::DescribeFields(engine::FieldList& fields) {
  fields.Add("numberArray", &LuaCustomData::numberArray);
}
