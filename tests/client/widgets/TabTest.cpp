/*
 * Drives tabs with a simulated pointer and from code, and checks which are on, which events come
 * in which order and how a tab looks. Single-choice tabs join a TabController when their Start
 * runs, in the step after they are added. The controller turns the others off when one is chosen,
 * and SetTabFocus gives the tabs the numbers that their events carry. The fixture collects events
 * until TakeEvents empties the list, so tests drop the events of their setup first. The cases at
 * the end check the hot-fix slots of the getters.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HotfixCases.h"
#include "TabScene.h"
#include "engine/World.h"

namespace keel::test {
namespace {

using Events = std::vector<std::string>;
using TabTest = TabSceneTest;

// AddTabs steps once after adding all three tabs, so the first Start finds no controller on the
// row and adds one, and the other two have to find that one.
TEST_F(TabTest, TabsWithoutAControllerShareOneTheyAddToTheirParentInTheOrderTheyStart) {
  AddTabs(3);
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(Row().GetComponents<Wendle::TabController>().size(), 1u);
  ASSERT_EQ(Controller()->tablist.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Controller()->tablist[i].Get(), tabs[i]);
    EXPECT_EQ(tabs[i]->tabController.Get(), Controller());
  }
}

TEST_F(TabTest, ATabKeepsTheControllerItWasGiven) {
  engine::Node& elsewhere = world().CreateRectNode("elsewhere", &Canvas());
  auto* given = elsewhere.AddComponent<Wendle::TabController>();
  // Set before the Step that runs Start; a Start that ignored it would put a controller on the
  // row, which the next check rules out.
  AddTab().tabController = given;
  Step();
  EXPECT_EQ(Controller(), nullptr);
  ASSERT_EQ(given->tablist.size(), 1u);
  EXPECT_EQ(given->tablist[0].Get(), tabs[0]);
}

// Three single-choice tabs numbered by SetTabFocus, tab 0 on; each click's events in order.
TEST_F(TabTest, SingleChoiceTabsStayExclusiveAndRaiseTheirEventsInOrder) {
  AddTabs(3);
  Events clicks;
  Controller()->SetTabFocus([&](int index) { clicks.push_back("click(" + std::to_string(index) + ")"); });
  ClickTab(0);
  EXPECT_EQ(States(), "100");
  // The click is what turns tab 0 on, hence its first effect. Tabs 1 and 2 were off already and
  // still get Blur, but no BlurFirstEffect. Focus comes last, when the others have been told.
  EXPECT_EQ(TakeEvents(), (Events{"FocusFirstEffect(0)", "Blur(1)", "Blur(2)", "Focus(0)"}));

  ClickTab(2);
  // Tab 0 was on, so it gets BlurFirstEffect before its Blur, while tab 1 gets a bare Blur.
  EXPECT_EQ(States(), "001");
  EXPECT_EQ(TakeEvents(),
            (Events{"FocusFirstEffect(2)", "BlurFirstEffect(0)", "Blur(0)", "Blur(1)", "Focus(2)"}));

  // Clicking the tab that is on does not turn it off. Focus, the Blurs and the SetTabFocus handler
  // run again, so handlers have to cope with a call that changes nothing.
  ClickTab(2);
  EXPECT_EQ(States(), "001");
  EXPECT_EQ(TakeEvents(), (Events{"Blur(0)", "Blur(1)", "Focus(2)"})) << "no first effect without a change";
  EXPECT_EQ(clicks, (Events{"click(0)", "click(2)", "click(2)"}));
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TabTest, WritingTheStateFromCode) {
  struct Case {
    const char* name;
    void (*write)(Wendle::Tab&);
    std::string states;
    Events events;
  };
  // The calls act on tab 1 while tab 0 is on. SetIsOn(false) raises Blur(1) though nothing
  // changes. SetIsOnWithOutEvent silences tab 1 itself, yet tab 0 still goes off with its events.
  // ChangeTypeOnlyUI leaves the other tabs alone, so "110" has two single-choice tabs on at once.
  const Case cases[] = {
      {"IsOn true",
       [](Wendle::Tab& t) { t.SetIsOn(true); },
       "010",
       {"FocusFirstEffect(1)", "BlurFirstEffect(0)", "Blur(0)", "Blur(2)", "Focus(1)"}},
      {"IsOn false on an off tab", [](Wendle::Tab& t) { t.SetIsOn(false); }, "100", {"Blur(1)"}},
      {"IsOnWithOutEvent true",
       [](Wendle::Tab& t) { t.SetIsOnWithOutEvent(true); },
       "010",
       {"BlurFirstEffect(0)", "Blur(0)", "Blur(2)"}},
      {"ChangeTypeOnlyUI true", [](Wendle::Tab& t) { t.ChangeTypeOnlyUI(true); }, "110", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one row, so the old tabs have to be gone at once, before new ones join.
    // tabs is cleared because its pointers are dead and because AddTab takes a tab's name and
    // position from its size.
    for (Wendle::Tab* tab : tabs) world().DestroyImmediate(tab->GetNode());
    tabs.clear();
    AddTabs(3);
    Controller()->SetTabFocus({});
    tabs[0]->SetIsOn(true);
    TakeEvents();
    c.write(*tabs[1]);
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(TakeEvents(), c.events);
  }
}

TEST_F(TabTest, AMultipleChoiceTabTogglesOnItsOwn) {
  AddTab();
  AddTab(true);
  Step();
  tabs[0]->SetIsOn(true);
  TakeEvents();
  ASSERT_NE(Controller(), nullptr);
  EXPECT_EQ(Controller()->tablist.size(), 1u) << "a multiple-choice tab takes no part in the controller";

  ClickTab(1);
  EXPECT_EQ(States(), "11");
  // The events carry -1 because SetTabFocus has not numbered the tab. Tab 0 stays on and gets no
  // Blur.
  EXPECT_EQ(TakeEvents(), (Events{"FocusFirstEffect(-1)", "Focus(-1)"}));
  // Unlike a single-choice tab, this one goes off at the second click, with both blur events since
  // its state changes.
  ClickTab(1);
  EXPECT_EQ(States(), "10");
  EXPECT_EQ(TakeEvents(), (Events{"BlurFirstEffect(-1)", "Blur(-1)"}));
}

// ChooseByIndex counts from 1 while SetTabFocus numbers from 0: 1 turns on tab 0, 3 turns on tab
// 2, and 0 matches no tab and turns all three off. events is not emptied in between, so the last
// check covers all three calls.
TEST_F(TabTest, ChooseByIndexShowsOneTabByItsNumberWithoutEvents) {
  AddTabs(3);
  Controller()->SetTabFocus({});
  Controller()->ChooseByIndex(1);
  EXPECT_EQ(States(), "100");
  Controller()->ChooseByIndex(3);
  EXPECT_EQ(States(), "001");
  Controller()->ChooseByIndex(0);
  EXPECT_EQ(States(), "000");
  EXPECT_TRUE(events.empty());
}

// Handlers add up, so code that calls SetTabFocus twice gets two calls for one click. The numbers
// do not shift: the second tab is still 1.
TEST_F(TabTest, SetTabFocusAddsItsHandlerAgainOnEveryCall) {
  AddTabs(2);
  int clicks = 0;
  const DelegateInt handler = [&](int) { ++clicks; };
  Controller()->SetTabFocus(handler);
  Controller()->SetTabFocus(handler);
  ClickTab(1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(tabs[1]->Index, 1);
}

TEST_F(TabTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  AddTabs(1);
  tabs[0]->Focus.Add([](int) { throw std::runtime_error("no page"); });
  int later = 0;
  // Added after the throwing handler, so it runs only if the exception is caught for each handler
  // and not around the whole event.
  tabs[0]->Focus.Add([&](int) { ++later; });
  ClickTab(0);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Tab: a handler of Focus of tab canvas/tabs/tab0 failed: no page"));
}

TEST_F(TabTest, ADestroyedTabLeavesItsController) {
  AddTabs(3);
  // The tab has left tablist after the Step, and tab 2 moves up to place 1. The fixture's tabs
  // still holds the old pointer, so tabs[1] must not be used from here on.
  world().Destroy(tabs[1]->GetNode());
  Step();
  ASSERT_EQ(Controller()->tablist.size(), 2u);
  EXPECT_EQ(Controller()->tablist[1].Get(), tabs[2]);
}

// A tab with every visual switch set; its label, on image, coloured images and panels.
class TabVisualsTest : public TabSceneTest {
 protected:
  // Seven different colours, so a value taken from the wrong field cannot match by chance.
  static constexpr engine::Color kOffTxt{0.1f, 0.1f, 0.1f, 1}, kHoverTxt{0.2f, 0.2f, 0.2f, 1},
      kOnTxt{0.3f, 0.3f, 0.3f, 1}, kOffImg{0.4f, 0.4f, 0.4f, 1}, kOnImg{0.5f, 0.5f, 0.5f, 1},
      kOffHoverImg{0.6f, 0.6f, 0.6f, 1}, kHoverImg{0.7f, 0.7f, 0.7f, 1};

  // The off look is captured from the parts themselves, so their colours, font size and visibility
  // have to be set before the closing Step runs Start.
  TabVisualsTest() {
    Wendle::Tab& t = AddTab();
    tab = &t;
    engine::Node& node = t.GetNode();
    t.tabTxt->SetColor(kOffTxt);
    t.tabTxt->SetFontSize(20);
    t.isHoverImgActive = t.isHoverImgColor = t.isHoverTxtColor = t.isHoverTxtSize = true;
    t.isOnImgActive = t.isOnTxtColor = t.isOnTxtSize = t.isOnImgColor = true;
    t.hoverFontSize = 22;
    t.onFontSize = 24;
    t.hoverTxtColor = kHoverTxt;
    t.changeTxtColor = kOnTxt;
    t.imgColor = kOnImg;
    t.hoverImageColor = kHoverImg;
    t.hoverImg = &Child(node, "hover", false);
    t.tabImg = Child(node, "on", false).AddComponent<engine::Image>();
    t.tabChangeColorImg = Child(node, "tint", true).AddComponent<engine::Image>();
    t.tabChangeColorImg->SetColor(kOffImg);
    t.hoverImage = Child(node, "glow", true).AddComponent<engine::Image>();
    t.hoverImage->SetColor(kOffHoverImg);
    // The null entry has to be skipped without an error; the test that turns the tab on and off
    // expects an error count of zero.
    t.showPanel = {&Child(Canvas(), "page", false), nullptr};
    t.hidePanel = {&Child(Canvas(), "cover", true)};
    Step();
  }
  engine::Node& Child(engine::Node& parent, const char* name, bool active) {
    engine::Node& node = world().CreateRectNode(name, &parent);
    node.SetActive(active);
    return node;
  }
  // Label colour and size, then which of hover, on, page and cover show, then both image colours.
  struct Look {
    engine::Color txt;
    int size;
    std::string shown;
    engine::Color tint, glow;
  };
  Look Seen() const {
    const auto bit = [](const engine::Node& n) { return n.ActiveSelf() ? '1' : '0'; };
    return {
        tab->tabTxt->GetColor(),
        tab->tabTxt->FontSize(),
        {bit(*tab->hoverImg), bit(tab->tabImg->GetNode()), bit(*tab->showPanel[0]), bit(*tab->hidePanel[0])},
        tab->tabChangeColorImg->GetColor(),
        tab->hoverImage->GetColor()};
  }
  static void ExpectLook(const Look& seen, const Look& want) {
    EXPECT_EQ(seen.txt, want.txt);
    EXPECT_EQ(seen.size, want.size);
    EXPECT_EQ(seen.shown, want.shown);
    EXPECT_EQ(seen.tint, want.tint);
    EXPECT_EQ(seen.glow, want.glow);
  }

  Wendle::Tab* tab = nullptr;
  // "0001" means that the cover alone shows. Hovering adds the hover node ("1001") and leaves the
  // tint as it was; being on shows the on image and the page and hides the cover ("0110"), with
  // the glow back at its off colour.
  const Look off{kOffTxt, 20, "0001", kOffImg, kOffHoverImg};
  const Look hovered{kHoverTxt, 22, "1001", kOffImg, kHoverImg};
  const Look on{kOnTxt, 24, "0110", kOnImg, kOffHoverImg};
};

TEST_F(TabVisualsTest, HoverShowsOnlyWhileTheTabIsOff) {
  ExpectLook(Seen(), off);
  pointer.MoveTo(CentreOf(0));
  Step();
  ExpectLook(Seen(), hovered);
  pointer.MoveTo({100, 400});
  Step();
  ExpectLook(Seen(), off);

  // The tab is hovered when pressed, so turning on has to undo the hover look too. Leaving and
  // coming back afterwards must not bring it up again.
  pointer.MoveTo(CentreOf(0));
  Step();
  pointer.Press(CentreOf(0));
  Step();
  pointer.Release();
  Step();
  ExpectLook(Seen(), on);
  pointer.MoveTo({100, 400});
  Step();
  pointer.MoveTo(CentreOf(0));
  Step();
  ExpectLook(Seen(), on);
}

TEST_F(TabVisualsTest, TurningOffBringsBackTheCapturedLook) {
  tab->SetIsOn(true);
  ExpectLook(Seen(), on);
  tab->SetIsOn(false);
  ExpectLook(Seen(), off);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(TabTest, ALookChangedBeforeTheTabStartsStillReturnsToItsOwnOffLook) {
  Wendle::Tab& early = AddTab();
  early.isOnTxtColor = early.isOnTxtSize = true;
  early.changeTxtColor = engine::Color::Red();
  early.onFontSize = 30;
  early.tabTxt->SetColor(engine::Color::Blue());
  early.tabTxt->SetFontSize(18);
  // Writes red and size 30 into the label. If the off look were captured after this, at Start,
  // SetIsOn(false) would leave size 30 instead of 18, so the capture has to come before the first
  // change of look.
  early.ChangeTypeOnlyUI(true);  // before its Start
  EXPECT_EQ(early.tabTxt->FontSize(), 30);
  Step();
  early.SetIsOn(false);
  EXPECT_EQ(early.tabTxt->GetColor(), engine::Color::Blue());
  EXPECT_EQ(early.tabTxt->FontSize(), 18);
}

TEST_F(TabTest, MissingPartsAreLoggedByName) {
  Wendle::Tab& bare = AddTab();
  bare.tabTxt = nullptr;
  // Each flag needs a part that this tab lacks: isOnTxtColor the label, isOnImgColor
  // tabChangeColorImg and isHoverImgColor hoverImage.
  bare.isOnTxtColor = bare.isOnImgColor = bare.isHoverImgColor = true;
  Step();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "tabTxt is null"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "tabChangeColorImg is null"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "hoverImage is null"));
  // Without a label the getter returns this fixed text instead of failing.
  EXPECT_EQ(bare.GetText(), "大佬您按钮下可没有text哦，赶快加一个吧/(ㄒoㄒ)/~~");
  bare.SetIsOn(true);
  EXPECT_TRUE(bare.isOn) << "a tab without its visuals still changes state";
}

// Takes no step, so Start has not run when a getter is called on the new tab.
Wendle::Tab* NewTab() {
  return engine::World::Current().CreateNode("t").AddComponent<Wendle::Tab>();
}

// Each case pairs a slot with a value that the getter would not give by itself, such as true for a
// tab that starts off, so a slot that is not consulted is noticed.
INSTANTIATE_TEST_SUITE_P(Tab, HotfixHookTest,
                         ::testing::Values(HookCase{"Tab", "__Hotfix0_get_text", std::string("fixed"),
                                                    Returns<std::string>([] { return NewTab()->GetText(); })},
                                           HookCase{"Tab", "__Hotfix0_get_IsOn", true,
                                                    Returns<bool>([] { return NewTab()->IsOn(); })},
                                           HookCase{
                                               "Tab", "__Hotfix0_get_TabController",
                                               static_cast<Wendle::TabController*>(nullptr),
                                               Returns<Wendle::TabController*>([] {
                                                 Wendle::Tab* tab = NewTab();
                                                 // The tab gets a real controller, so the expected
                                                 // null cannot come from an unset field.
                                                 tab->tabController =
                                                     tab->GetNode().AddComponent<Wendle::TabController>();
                                                 return tab->GetTabController();
                                               })}),
                         HookCaseName);

}  // namespace
}  // namespace keel::test
