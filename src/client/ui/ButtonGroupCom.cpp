/*
 * Wires the buttons of both rows once, in CheckInit, which runs on wake or from an earlier
 * SetIndex or SetLimitShow. A click enters OnChoose, which reports to the callback and either
 * hands over to SetIndex, to switch pages, button pairs and marker, or clears the choice.
 * Positions count from 1 in the calls, but the lists and badge maps count from 0, so position 1 is
 * entry 0.
 */
#include "client/ui/ButtonGroupCom.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ButtonGroupCom, "ButtonGroupCom")
KEEL_REGISTER_HOTFIX(ButtonGroupCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_CheckInit);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_OnChoose);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_SetIndex);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_ClearChosen);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_SetLimitShow);
KEEL_REGISTER_HOTFIX(ButtonGroupCom, Hotfix0_SetBadge);

namespace {

using NodeList = ButtonGroupCom::NodeList;

// Gives null for an index outside the list as well as for an empty entry, so callers can pass a
// short list or a position of -1 unchecked.
engine::Node* At(const NodeList& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].Get()
                                                             : nullptr;
}

void Show(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

}  // namespace

ButtonGroupCom::ButtonGroupCom() {
  KEEL_HOTFIX_CTOR(ButtonGroupCom, c_Hotfix0_ctor);
}

void ButtonGroupCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("type", &ButtonGroupCom::type);
  fields.Add("cur_index", &ButtonGroupCom::cur_index);
  fields.Add("total", &ButtonGroupCom::total);
  fields.Add("total_limit", &ButtonGroupCom::total_limit);
  fields.Add("repeat", &ButtonGroupCom::repeat);
  fields.Add("target_list", &ButtonGroupCom::target_list);
  fields.Add("choose", &ButtonGroupCom::choose);
  fields.Add("choose_type", &ButtonGroupCom::choose_type);
  fields.Add("AllowExchangeOff", &ButtonGroupCom::AllowExchangeOff);
}

void ButtonGroupCom::OnWake() {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_OnWake);
  CheckInit();
}

void ButtonGroupCom::WireButton(engine::Node* row, int i, NodeList& list,
                                std::map<int, engine::Ref<engine::Transform>>& badges) {
  engine::Node* node = row->Child(static_cast<std::size_t>(i));
  // Recorded before the null check, so the list gets one entry per position whatever the row
  // holds.
  list.emplace_back(node);
  if (!node) {
    base::Log::Error("ButtonGroupCom", "CheckInit: '{0}' has no button for position {1}",
                     ExpandTransform::GetPath(&row->GetTransform()), i + 1);
    return;
  }
  if (auto* button = node->GetComponent<engine::Button>()) {
    // Clearing first means a button wired again still calls OnChoose once per click.
    button->RemoveAllClickListeners();
    // The listener belongs to the button and may outlive the group, so it holds a Ref and tests it
    // on each click.
    const engine::Ref<ButtonGroupCom> self(this);
    button->AddClickListener([self, i] {
      if (self) self->OnChoose(i + 1);
    });
  } else {
    base::Log::Error("ButtonGroupCom", "CheckInit: position {0} has no button on {1}", i + 1,
                     ExpandTransform::GetPath(&node->GetTransform()));
  }
  // The key is the zero-based i, which SetBadge matches by looking up index - 1.
  if (engine::Node* badge = node->Find("Badge")) badges[i] = &badge->GetTransform();
}

void ButtonGroupCom::CheckInit() {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_CheckInit);
  if (choose_list) return;
  // Set before the rows are searched: without a "choose" child the error is logged once, later
  // calls return early, and SetIndex can still dereference the list, which is then empty.
  choose_list.emplace();
  normal_list.clear();
  engine::Node* normalRow = GetNode().Find("normal");
  engine::Node* chooseRow = GetNode().Find("choose");
  if (!chooseRow) {
    base::Log::Error("",
                     "ButtonGroupCom 选中节点为空，当前节点：" + ExpandTransform::GetPath(&GetTransform()));
    return;
  }
  for (int i = 0; i < total; ++i) {
    WireButton(chooseRow, i, *choose_list, chooseBadgeDict);
    if (type == BUTTONGROUPTYPE::EXCHANGE) {
      if (normalRow) {
        WireButton(normalRow, i, normal_list, normalBadgeDict);
      } else {
        // Fills the place so that normal_list stays as long as choose_list.
        normal_list.emplace_back(nullptr);
      }
    }
    // A negative total_limit means no limit, and the buttons then keep the activation they had.
    if (total_limit >= 0) {
      Show(At(*choose_list, i), i < total_limit);
      Show(At(normal_list, i), i < total_limit);
    }
  }
}

void ButtonGroupCom::OnChoose(int index) {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_OnChoose, index);
  // The call goes through a local copy, so the script may replace onchoose or destroy the group
  // while it runs.
  const DelegateInt callback = onchoose;
  // Switching off is tested before repeat. With position 2 chosen, a click on 2 sets cur_index to
  // -1 first and then reports 2.
  if (AllowExchangeOff && index == cur_index) {
    ClearChosen();
    if (callback) callback(index);
  } else if (repeat || index != cur_index) {
    // The callback still sees the old cur_index here and may destroy the group, hence the test
    // before SetIndex. With repeat, a click on the chosen position is reported again, but SetIndex
    // returns at once.
    const engine::Ref<ButtonGroupCom> self(this);
    if (callback) callback(index);
    if (self) SetIndex(index);
  }
}

void ButtonGroupCom::SetIndex(int index) {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_SetIndex, index);
  if (index == cur_index) return;
  cur_index = index;
  CheckInit();
  // Without a page for this index the other pages are left as they are, since hiding depends on
  // having one to show.
  engine::Node* page = index >= 1 ? At(target_list, index - 1) : nullptr;
  for (int i = 0; i < total; ++i) {
    if (page) {
      engine::Node* entry = At(target_list, i);
      // One node may serve several positions, so entries are compared by node and the page about
      // to be shown is not hidden first.
      if (entry != page) Show(entry, false);
    }
    if (type == BUTTONGROUPTYPE::EXCHANGE) {
      // With total 3, total_limit 2 and index 2, position 1 shows its normal button, position 2
      // its chosen one, and position 3 neither.
      const bool within = total_limit < 0 || i < total_limit;
      Show(At(*choose_list, i), within && i + 1 == cur_index);
      Show(At(normal_list, i), within && i + 1 != cur_index);
    }
  }
  Show(page, true);
  engine::Node* button = At(*choose_list, index - 1);
  if (!choose || !button) return;
  engine::Node& marker = choose->GetNode();
  marker.SetParent(button, false);
  // Drops any offset, scale or turn relative to the new parent, so the marker sits alike under
  // each button.
  choose->SetLocalPosition({0, 0, 0});
  choose->SetLocalScale({1, 1, 1});
  choose->SetLocalRotation(engine::Quaternion::Identity());
  if (choose_type == BUTTONGROUPCHOOSETYPE::TOP) {
    marker.SetAsLastSibling();
  } else {
    marker.SetAsFirstSibling();
  }
}

void ButtonGroupCom::ClearChosen() {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_ClearChosen);
  cur_index = -1;
  // Before CheckInit has run there are no lists to switch, so only cur_index changes.
  if (type != BUTTONGROUPTYPE::EXCHANGE || !choose_list) return;
  for (int i = 0; i < total; ++i) {
    Show(At(normal_list, i), true);
    Show(At(*choose_list, i), false);
  }
}

void ButtonGroupCom::SetLimitShow(int limit) {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_SetLimitShow, limit);
  CheckInit();
  // A negative limit hides the positions below but leaves total_limit as it was.
  if (limit >= 0) total_limit = limit;
  for (int i = 0; i < total; ++i) {
    const bool shown = limit >= 0 && i < limit;
    if (!normal_list.empty()) Show(At(normal_list, i), shown);
    if (!shown) {
      Show(At(*choose_list, i), false);
      Show(At(target_list, i), false);
    }
  }
}

void ButtonGroupCom::SetBadge(int index, bool boo) {
  KEEL_HOTFIX(ButtonGroupCom, Hotfix0_SetBadge, index, boo);
  for (auto* badges : {&chooseBadgeDict, &normalBadgeDict}) {
    // The maps are empty until CheckInit has run, and a position without a badge has no key, so in
    // both cases nothing happens.
    const auto found = badges->find(index - 1);
    if (found != badges->end() && found->second) found->second->GetNode().SetActive(boo);
  }
}
