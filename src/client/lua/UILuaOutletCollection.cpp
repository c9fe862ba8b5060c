/*
 * Registers the collection component and describes its single field, the outlet list, to the
 * engine.
 */
#include "client/lua/UILuaOutletCollection.h"

KEEL_REGISTER_COMPONENT(UILuaOutletCollection, "UILuaOutletCollection")

void UILuaOutletCollection::DescribeFields(engine::FieldList& fields) {
  fields.Add("UILuaOutlets", &UILuaOutletCollection::UILuaOutlets);
}
