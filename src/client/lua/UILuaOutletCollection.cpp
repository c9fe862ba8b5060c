#include "client/lua/UILuaOutletCollection.h"

#include "script/Class.h"

KEEL_REGISTER_COMPONENT(UILuaOutletCollection, "UILuaOutletCollection")

void UILuaOutletCollection::DescribeFields(engine::FieldList& fields) {
  fields.Add("UILuaOutlets", &UILuaOutletCollection::UILuaOutlets);
}

void RegisterUILuaOutletCollectionBindings(script::Binder& binder) {
  script::Class<UILuaOutletCollection>(binder, "UILuaOutletCollection")
      .Base<engine::Component>()
      .Field("UILuaOutlets", &UILuaOutletCollection::UILuaOutlets);
}
