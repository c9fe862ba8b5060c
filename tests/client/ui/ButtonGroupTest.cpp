/*
 * Drives ButtonGroupCom through clicks and direct calls and compares what is visible afterwards.
 * Make() builds a group whose onchoose callback records into calls, and Shown() and Pages() render
 * the active state of buttons and pages as strings of 1 and 0. The tests cover choosing, choosing
 * again, limits, badges and groups with missing parts. Positions count from 1 throughout, and -1
 * stands for no choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/ui/ButtonGroupCom.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"

namespace keel::test {
namespace {

using Type = ButtonGroupCom::BUTTONGROUPTYPE;

// A group of `count` positions: "normal" and "choose" rows of buttons with a badge each, a page per
// position and a marker. The component is added last, so it wakes with everything in place.
class ButtonGroupTest : public ClientTest {
 protected:
  // The fields are set only after the component has been added, so choose_list is emptied at the
  // end to make CheckInit() build the lists from them. Each call replaces group_ and marker_, so
  // the helpers below always look at the newest group.
  ButtonGroupCom& Make(int count, int pages, Type type = Type::EXCHANGE) {
    group_ = &world().CreateRectNode("group");
    for (const char* row : {"normal", "choose"}) {
      engine::Node& parent = world().CreateRectNode(row, group_);
      for (int i = 0; i < count; ++i) {
        engine::Node& button = world().CreateRectNode(std::string(row) + std::to_string(i + 1), &parent);
        button.AddComponent<engine::Button>();
        world().CreateRectNode("Badge", &button).SetActive(false);
      }
    }
    marker_ = &world().CreateRectNode("marker");
    auto* com = group_->AddComponent<ButtonGroupCom>();
    com->total = count;
    com->type = type;
    com->choose = &marker_->GetTransform();
    for (int p = 0; p < pages; ++p)
      com->target_list.emplace_back(&world().CreateRectNode("page" + std::to_string(p + 1)));
    // Records the index passed in together with cur_index at that moment, which reveals whether
    // the callback runs before or after the choice changes.
    com->onchoose = [this, com](int index) {
      calls.push_back(std::to_string(index) + " from " + std::to_string(com->cur_index));
    };
    com->choose_list.reset();  // initialise again with the test's total and type
    com->CheckInit();
    return *com;
  }
  // Builds a path such as "choose/choose2". The result of Find is dereferenced unchecked, so the
  // position must exist.
  engine::Node& Button(const char* row, int position) const {
    return *group_->Find(std::string(row) + "/" + row + std::to_string(position));
  }
  void Click(int position) { Button("choose", position).GetComponent<engine::Button>()->Click(); }
  // One digit per position from left to right: "010" means that only the second button of the row
  // is active.
  std::string Shown(const char* row, int count) const {
    std::string shown;
    for (int i = 1; i <= count; ++i) shown += Button(row, i).ActiveSelf() ? '1' : '0';
    return shown;
  }
  std::string Pages(ButtonGroupCom& com) const {
    std::string shown;
    for (const auto& page : com.target_list) shown += page->ActiveSelf() ? '1' : '0';
    return shown;
  }

  engine::Node* group_ = nullptr;
  engine::Node* marker_ = nullptr;
  std::vector<std::string> calls;
};

// cur_index still reads -1 inside the callback, hence "2 from -1"; it becomes 2 only afterwards.
// Position 2 then shows its choose button and page, while positions 1 and 3 keep their normal
// buttons.
TEST_F(ButtonGroupTest, AClickCallsBackWithThePreviousChoiceThenSwapsButtonsPagesAndMarker) {
  ButtonGroupCom& com = Make(3, 3);
  Click(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"2 from -1"}));
  EXPECT_EQ(com.cur_index, 2);
  EXPECT_EQ(Shown("choose", 3), "010");
  EXPECT_EQ(Shown("normal", 3), "101");
  EXPECT_EQ(Pages(com), "010");
  EXPECT_EQ(marker_->Parent(), &Button("choose", 2));
  // The badge is the button's first child at index 0, so the marker comes after it at index 1.
  EXPECT_EQ(marker_->SiblingIndex(), 1) << "TOP puts the marker above the badge";
}

TEST_F(ButtonGroupTest, ClickingTheChosenPositionAgain) {
  struct Case {
    bool repeat, allowOff;
    std::vector<std::string> calls;
    int index;
  };
  // By default the second click does nothing. With repeat it calls back again, "1 from 1". With
  // AllowExchangeOff it clears the choice first, so the callback gets 1 but already sees cur_index
  // -1.
  for (const Case& c : {Case{false, false, {"1 from -1"}, 1}, Case{true, false, {"1 from -1", "1 from 1"}, 1},
                        Case{false, true, {"1 from -1", "1 from -1"}, -1}}) {
    calls.clear();
    ButtonGroupCom& com = Make(2, 2);
    com.repeat = c.repeat;
    com.AllowExchangeOff = c.allowOff;
    Click(1);
    Click(1);
    EXPECT_EQ(calls, c.calls) << "repeat " << c.repeat << " allowOff " << c.allowOff;
    EXPECT_EQ(com.cur_index, c.index);
    EXPECT_EQ(Shown("choose", 2), c.index == 1 ? "10" : "00");
    EXPECT_EQ(Pages(com), "10") << "clearing the choice keeps the pages";
  }
}

// The group has three positions but one page. Index 3 has no page to switch to, so page 1 stays
// active while buttons and marker still move.
TEST_F(ButtonGroupTest, SetIndexBeyondThePagesStillSwapsButtonsAndMovesTheMarker) {
  ButtonGroupCom& com = Make(3, 1);
  com.choose_type = ButtonGroupCom::BUTTONGROUPCHOOSETYPE::BOTTOM;
  com.SetIndex(3);
  EXPECT_EQ(Pages(com), "1");
  EXPECT_EQ(Shown("choose", 3), "001");
  EXPECT_EQ(marker_->Parent(), &Button("choose", 3));
  // BOTTOM places the marker before the badge, at index 0.
  EXPECT_EQ(marker_->SiblingIndex(), 0);
  EXPECT_TRUE(calls.empty()) << "SetIndex does not call back";
}

TEST_F(ButtonGroupTest, SetLimitShowHidesThePositionsPastTheLimitWithTheirPages) {
  ButtonGroupCom& com = Make(4, 4);
  com.SetIndex(1);
  com.SetLimitShow(2);
  // Within the limit every normal button is shown, the chosen one included, so position 1 is
  // visible in both rows until the next SetIndex.
  EXPECT_EQ(Shown("normal", 4), "1100");
  EXPECT_EQ(Shown("choose", 4), "1000");
  EXPECT_EQ(Pages(com), "1000");
  com.SetIndex(2);
  EXPECT_EQ(Shown("choose", 4), "0100");
  com.SetLimitShow(-1);
  // With -1 no position is within the limit. The twelve zeros are four normal buttons, four choose
  // buttons and four pages.
  EXPECT_EQ(Shown("normal", 4) + Shown("choose", 4) + Pages(com), "000000000000");
}

// In this type the normal row is not collected and the choose buttons all stay visible; a click
// moves only the marker.
TEST_F(ButtonGroupTest, AChooseGroupChangesNoButton) {
  ButtonGroupCom& com = Make(2, 2, Type::CHOOSE);
  Click(2);
  EXPECT_EQ(Shown("choose", 2), "11");
  EXPECT_TRUE(com.normal_list.empty());
  EXPECT_EQ(marker_->Parent(), &Button("choose", 2));
}

TEST_F(ButtonGroupTest, SetBadgeShowsThePositionsBadges) {
  ButtonGroupCom& com = Make(2, 0);
  com.SetBadge(2, true);
  EXPECT_TRUE(Button("choose", 2).Find("Badge")->ActiveSelf());
  EXPECT_TRUE(Button("normal", 2).Find("Badge")->ActiveSelf());
  EXPECT_FALSE(Button("choose", 1).Find("Badge")->ActiveSelf());
  // Must be ignored; the test passes if the call returns normally.
  com.SetBadge(5, true);  // no such position
}

TEST_F(ButtonGroupTest, AGroupWithoutAChooseRowLogsOnceAndStaysEmpty) {
  engine::Node& node = world().CreateRectNode("lonely");
  auto* com = node.AddComponent<ButtonGroupCom>();
  com->CheckInit();
  com->SetIndex(1);
  EXPECT_EQ(log().Count(base::LogLevel::Error), 1u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "ButtonGroupCom 选中节点为空，当前节点：lonely"));
  // The list exists but is empty, which marks the group as initialised. That is why CheckInit()
  // and SetIndex() do not log the error again.
  ASSERT_TRUE(com->choose_list.has_value());
  EXPECT_TRUE(com->choose_list->empty());
}

// The total claims three positions where two buttons exist. Choosing the missing third hides both
// choose buttons, and position 2 still works afterwards.
TEST_F(ButtonGroupTest, MoreSlotsThanButtonsLogsTheMissingPositionAndKeepsTheOthers) {
  ButtonGroupCom& com = Make(2, 0);
  com.total = 3;
  com.choose_list.reset();
  com.CheckInit();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "has no button for position 3"));
  com.SetIndex(3);
  EXPECT_EQ(Shown("choose", 2), "00");
  com.SetIndex(2);
  EXPECT_EQ(Shown("choose", 2), "01");
}

// The callback runs in the middle of the click and destroys the component that is calling it. The
// click must then stop without touching the group, and the test itself uses neither com nor group_
// afterwards.
TEST_F(ButtonGroupTest, ACallbackThatDestroysTheGroupStopsTheSwap) {
  ButtonGroupCom& com = Make(2, 2);
  com.onchoose = [&](int) { world().DestroyImmediate(*group_); };
  Click(2);
  EXPECT_EQ(ErrorCount(), 0u);
}

}  // namespace
}  // namespace keel::test
