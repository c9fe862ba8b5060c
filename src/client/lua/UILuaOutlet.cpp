/*
 * Registers the outlet component and describes its fields, and those of each outlet record, to the
 * engine under the names the scene data uses.
 */
#include "client/lua/UILuaOutlet.h"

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
