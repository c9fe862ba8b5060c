/*
 * Exposes the collection component to scripts, with its list of outlets as a field.
 */
#include "client/lua/UILuaOutletCollection.h"
#include "script/Class.h"

void RegisterUILuaOutletCollectionBindings(script::Binder& binder) {
  script::Class<UILuaOutletCollection>(binder, "UILuaOutletCollection")
      .Base<engine::Component>()
      .Field("UILuaOutlets", &UILuaOutletCollection::UILuaOutlets);
}
