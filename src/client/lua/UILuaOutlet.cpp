#include "client/lua/UILuaOutlet.h"

#include "script/Class.h"

KEEL_REGISTER_COMPONENT(UILuaOutlet, "UILuaOutlet")

void UILuaOutlet::OutletInfo::DescribeFields(engine::RecordFields<OutletInfo>& fields) {
  fields.Add("Name", &OutletInfo::Name)
      .Add("ComponentType", &OutletInfo::ComponentType)
      .Add("Object", &OutletInfo::Object);
}

void UILuaOutlet::DescribeFields(engine::FieldList& fields) {
  fields.Add("FillByObjectName", &UILuaOutlet::FillByObjectName)
      .Add("OutletTagName", &UILuaOutlet::OutletTagName)
      .Add("OutletInfos", &UILuaOutlet::OutletInfos);
}

void RegisterUILuaOutletBindings(script::Binder& binder) {
  script::Class<UILuaOutlet>(binder, "UILuaOutlet")
      .Base<engine::Component>()
      .Field("FillByObjectName", &UILuaOutlet::FillByObjectName)
      .Field("OutletTagName", &UILuaOutlet::OutletTagName);
}
