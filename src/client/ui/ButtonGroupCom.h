// A radio or tab group: one button position of `total` is chosen at a time (counted from 1), the pages of
// `target_list` follow the choice, and a marker moves under the chosen button. The group's node has the
// children "normal" and "choose", whose child i holds the buttons of position i + 1.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ButtonGroupCom : public engine::Component {
  KEEL_COMPONENT(ButtonGroupCom, engine::Component)

 public:
  enum class BUTTONGROUPTYPE { NONE = 0, EXCHANGE = 1, CHOOSE = 2 };
  enum class BUTTONGROUPCHOOSETYPE { TOP = 0, BOTTOM = 1 };
  using NodeList = std::vector<engine::Ref<engine::Node>>;

  ButtonGroupCom();
  static void DescribeFields(engine::FieldList& fields);

  void CheckInit();
  void OnChoose(int index);
  void SetIndex(int index);
  void ClearChosen();
  void SetLimitShow(int limit);
  void SetBadge(int index, bool boo);

  BUTTONGROUPTYPE type = BUTTONGROUPTYPE::EXCHANGE;
  int cur_index = -1;
  int total = 2;
  int total_limit = -99;
  bool repeat = false;
  DelegateInt onchoose;
  // Unset until the group is initialised; a missing button keeps its place as a null entry.
  std::optional<NodeList> choose_list;
  NodeList normal_list;
  NodeList target_list;
  engine::Ref<engine::Transform> choose;
  BUTTONGROUPCHOOSETYPE choose_type = BUTTONGROUPCHOOSETYPE::TOP;
  bool AllowExchangeOff = false;
  std::map<int, engine::Ref<engine::Transform>> normalBadgeDict;
  std::map<int, engine::Ref<engine::Transform>> chooseBadgeDict;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ButtonGroupCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(ButtonGroupCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_CheckInit, void(ButtonGroupCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnChoose, void(ButtonGroupCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetIndex, void(ButtonGroupCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_ClearChosen, void(ButtonGroupCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLimitShow, void(ButtonGroupCom*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetBadge, void(ButtonGroupCom*, int, bool));

 protected:
  void OnWake() override;

 private:
  // Wires the button on child i of `row` to position i + 1 and records it and its badge.
  void WireButton(engine::Node* row, int i, NodeList& list,
                  std::map<int, engine::Ref<engine::Transform>>& badges);
};

void RegisterButtonGroupComBindings(script::Binder& binder);
