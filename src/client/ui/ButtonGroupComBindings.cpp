/*
 * Publishes the button group to scripts: its two enums by name, its settings and lists as fields,
 * and the methods that drive the choice. A script puts its handler in onchoose and receives the
 * position, counted from 1. The badge maps are not bound, so badges are reached through SetBadge.
 */
#include "client/ui/ButtonGroupCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterButtonGroupComBindings(script::Binder& binder) {
  using Type = ButtonGroupCom::BUTTONGROUPTYPE;
  using ChooseType = ButtonGroupCom::BUTTONGROUPCHOOSETYPE;
  // Writing cur_index as a field moves no page, button or marker, and a later SetIndex with that
  // same number returns early.
  script::Class<ButtonGroupCom>(binder, "ButtonGroupCom")
      .Base<engine::Component>()
      .Enum<Type>("BUTTONGROUPTYPE",
                  {{"NONE", Type::NONE}, {"EXCHANGE", Type::EXCHANGE}, {"CHOOSE", Type::CHOOSE}})
      .Enum<ChooseType>("BUTTONGROUPCHOOSETYPE", {{"TOP", ChooseType::TOP}, {"BOTTOM", ChooseType::BOTTOM}})
      .Field("type", &ButtonGroupCom::type)
      .Field("cur_index", &ButtonGroupCom::cur_index)
      .Field("total", &ButtonGroupCom::total)
      .Field("total_limit", &ButtonGroupCom::total_limit)
      .Field("repeat", &ButtonGroupCom::repeat)
      .Field("onchoose", &ButtonGroupCom::onchoose)
      .Field("choose_list", &ButtonGroupCom::choose_list)
      .Field("normal_list", &ButtonGroupCom::normal_list)
      .Field("target_list", &ButtonGroupCom::target_list)
      .Field("choose", &ButtonGroupCom::choose)
      .Field("choose_type", &ButtonGroupCom::choose_type)
      .Field("AllowExchangeOff", &ButtonGroupCom::AllowExchangeOff)
      .Method("CheckInit", &ButtonGroupCom::CheckInit)
      .Method("OnChoose", &ButtonGroupCom::OnChoose)
      .Method("SetIndex", &ButtonGroupCom::SetIndex)
      .Method("ClearChosen", &ButtonGroupCom::ClearChosen)
      .Method("SetLimitShow", &ButtonGroupCom::SetLimitShow)
      .Method("SetBadge", &ButtonGroupCom::SetBadge);
}
