/*
 * Drives the UIUtil tab helpers from C++ and from Lua over a row of tabs built by the scene
 * fixture. The row is reached from the canvas by the path "tabs", or directly with an empty path.
 * Outcomes are read from States(), one digit per tab, and from what handlers, events and the log
 * recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientLuaTest.h"
#include "TabScene.h"
#include "client/ui/UIUtil.h"

namespace keel::test {
namespace {

using Events = std::vector<std::string>;
using UIUtilTabsTest = TabSceneTest;

// Handlers get zero-based positions, so clicking 2 and then 0 records {2, 0}; the last click
// leaves only the first tab on.
TEST_F(UIUtilTabsTest, SetTabOnClickNumbersTheTabsAndHandsEachClickItsPosition) {
  AddTabs(3);
  std::vector<int> clicked;
  UIUtil::SetTabOnClick(
      &Canvas().GetTransform(), [&](int index) { clicked.push_back(index); }, "tabs");
  ClickTab(2);
  ClickTab(0);
  EXPECT_EQ(clicked, (std::vector<int>{2, 0}));
  EXPECT_EQ(States(), "100");
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(UIUtilTabsTest, ChooseTabByIndexShowsTheNumberedTabWithoutEvents) {
  AddTabs(3);
  UIUtil::SetTabOnClick(&Canvas().GetTransform(), {}, "tabs");
  // This index counts from 1, unlike the one a click handler gets: 2 turns on the middle tab of
  // three.
  UIUtil::ChooseTabByIndex(&Row().GetTransform(), 2, "");
  EXPECT_EQ(States(), "010");
  EXPECT_TRUE(events.empty());
}

// A missing node, child or controller is logged and changes nothing.
TEST_F(UIUtilTabsTest, AMissingTargetIsLoggedAndChangesNothing) {
  AddTabs(2);
  UIUtil::SetTabOnClick(&Canvas().GetTransform(), {}, "tabs");
  // With the second tab on, a ChooseTabByIndex of 1 that got through would turn "01" into "10".
  tabs[1]->SetIsOn(true);
  TakeEvents();
  struct Case {
    const char* name;
    engine::Transform* tf;
    const char* path;
    const char* logged;
  };
  const Case cases[] = {
      {"null node", nullptr, "tabs",
       "UIUtil.GetComponent transform is null, Component:Wendle.TabController, path:tabs \n"},
      {"missing child", &Canvas().GetTransform(), "tabs/nowhere",
       "UIUtil.FindTransform tf is null, root = canvas path = \"tabs/nowhere\" \n"},
      {"no controller", &Canvas().GetTransform(), "",
       "Component 《 Wendle.TabController 》 is not find, tf path = canvas\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    int clicks = 0;
    UIUtil::SetTabOnClick(
        c.tf, [&](int) { ++clicks; }, c.path);
    EXPECT_TRUE(Logged(base::LogLevel::Error, c.logged));
    UIUtil::ChooseTabByIndex(c.tf, 1, c.path);
    // One error from each of the two calls, counted since the log was cleared.
    EXPECT_EQ(ErrorCount(), 2u);
    EXPECT_EQ(States(), "01");
    ClickTab(0);
    EXPECT_EQ(clicks, 0);
    // The click above moved the selection, so "01" is restored for the next case.
    tabs[1]->SetIsOn(true);
  }
}

using UIUtilTabsLuaTest = ClientLuaTestOf<TabSceneTest>;

TEST_F(UIUtilTabsLuaTest, ScriptsAddAndRemoveTabHandlersByTheirFunction) {
  AddTabs(2);
  lua->SetGlobal("root", &Canvas().GetTransform());
  lua->SetGlobal("tab", tabs[1]);
  Run(R"(seen = {}
         function onClick(i) seen[#seen + 1] = "click" .. i end
         function onBlur(i) seen[#seen + 1] = "blur" .. i end
         UIUtil.SetTabOnClick(root, onClick, "tabs")
         UIUtil.SetTabOnClick(root, onClick, "tabs")
         tab:add_Blur(onBlur))");
  ClickTab(1);
  EXPECT_EQ(Show("table.concat(seen, ' ')"), "\"click1 click1\"");
  // onClick was added twice, so removing it once leaves one call, and removing an unknown function
  // takes nothing away. Turning the tab off then gives "blur1" and turning it on gives a single
  // "click1".
  Run(R"(seen = {}
         tab:remove_Focus(onClick)
         tab:remove_Focus(function() end)
         tab.IsOn = false
         tab:remove_Blur(onBlur)
         tab.IsOn = true)");
  EXPECT_EQ(Show("table.concat(seen, ' ')"), "\"blur1 click1\"") << "one removal takes one addition";
}

TEST_F(UIUtilTabsLuaTest, ScriptsSeeTheTabsStateAndNumbers) {
  AddTabs(2);
  lua->SetGlobal("tab", tabs[0]);
  tabs[0]->tabTxt->SetText("Shop");
  Run(R"(tab.TabController:SetTabFocus(nil)
         tab.IsOnWithOutEvent = true)");
  EXPECT_EQ(Show("{tab.IsOn, tab.Index, tab.text, #tab.TabController.tablist}"),
            "{[1]=true,[2]=0,[3]=\"Shop\",[4]=2}");
  EXPECT_EQ(events, (std::vector<std::string>{"Blur(1)"})) << "only the other tab's events";
  // Reading the write-only property raises a script error, which Show() hands back as text.
  EXPECT_NE(Show("tab.IsOnWithOutEvent").find("can only be written"), std::string::npos);
  Run(R"(UIUtil.ChooseTabByIndex(tab.TabController.transform, 2, nil))");
  EXPECT_EQ(States(), "01");
}

}  // namespace
}  // namespace keel::test
