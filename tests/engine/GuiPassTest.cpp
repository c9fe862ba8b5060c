/*
 * Checks the pass that calls drawers once per frame and records each element they draw. A drawer
 * joins through Track when it is enabled; Step then runs a frame, and Drawn gives the elements of
 * the latest pass in drawing order. Presses, drags and scrolls are queued on the pass beforehand
 * and answered through the return values of the drawing calls, so the tests keep window rects and
 * scroll positions in their own variables and pass them in again each time. The remaining cases
 * cover the pass's place in the frame, which drawers take part, and recovery from content that
 * throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/IGuiDrawer.h"

namespace keel::test {
namespace {

using engine::GuiElementKind;
using ::testing::ElementsAre;

// Draws whatever the test hands it, and joins the pass when enabled.
class Drawer : public engine::Component, public engine::IGuiDrawer {
  KEEL_COMPONENT(Drawer, engine::Component)
 public:
  std::function<void(engine::Gui&)> draw;
  // Left null unless a test checks the frame order; then both callbacks add their entry here.
  std::vector<std::string>* journal = nullptr;
  void OnGui(engine::Gui& gui) override {
    if (journal) journal->push_back("gui");
    // Calling an empty std::function throws, and the frame order test supplies none.
    if (draw) draw(gui);
  }

 protected:
  void OnEnable() override { engine::GuiPass::Track(*this); }
  void OnLateUpdate() override {
    if (journal) journal->push_back("late");
  }
};
KEEL_REGISTER_COMPONENT(Drawer, "keel.test.GuiDrawer");

class GuiPassTest : public EngineTest {
 protected:
  // AddComponent already enables the drawer on its active node, so it is tracked before its draw
  // function is set. That works because the function is read only during a pass. Locals captured
  // by reference must outlive the last Step.
  Drawer& AddDrawer(std::function<void(engine::Gui&)> draw, const std::string& name = "drawer") {
    auto* drawer = world().CreateNode(name).AddComponent<Drawer>();
    drawer->draw = std::move(draw);
    return *drawer;
  }
  engine::GuiPass& pass() { return engine::GuiPass::Of(world()); }
  std::vector<GuiElementKind> Kinds() const {
    std::vector<GuiElementKind> kinds;
    // The cast lets this const helper call the non-const world(); nothing is modified through it.
    for (const auto& e : engine::GuiPass::Of(const_cast<GuiPassTest*>(this)->world()).Drawn())
      kinds.push_back(e.kind);
    return kinds;
  }
};

// A window with a box holding a button, then a scroll view of two labels: the usual console layout.
void DrawConsole(engine::Gui& gui, engine::Rect& rect, engine::Vector2& scroll, int& presses) {
  // The returned rect replaces the one passed in, which is how a drag persists from one pass to
  // the next. The scroll position below works the same way.
  rect = gui.Window(7, "Console", rect, [&](int) {
    gui.Horizontal([&] {
      // Button returns true only in the pass that delivers a queued press, so each press adds one.
      if (gui.Button("Clear", {120, 30})) ++presses;
    });
    scroll = gui.ScrollView(scroll, [&] {
      gui.Label("styled", engine::GuiStyle{engine::Color::Red(), 22});
      gui.Label("plain");
    });
  });
}

TEST_F(GuiPassTest, RecordsWhatEachPassDrewWithNestingStylesAndWindow) {
  engine::Rect rect{10, 20, 300, 200};
  engine::Vector2 scroll;
  int presses = 0;
  AddDrawer([&](engine::Gui& gui) { DrawConsole(gui, rect, scroll, presses); });
  Step();

  const auto& drawn = pass().Drawn();
  // A container is recorded before its content, hence the window first and each label after its
  // scroll view.
  EXPECT_THAT(Kinds(), ElementsAre(GuiElementKind::Window, GuiElementKind::Horizontal, GuiElementKind::Button,
                                   GuiElementKind::ScrollView, GuiElementKind::Label, GuiElementKind::Label));
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[0].text, "Console");
  EXPECT_EQ(drawn[0].rect, rect);
  std::vector<int> depths;
  for (const auto& e : drawn) {
    depths.push_back(e.depth);
    // The window's own entry carries its id as well, as do elements nested two levels down.
    EXPECT_EQ(e.windowId, 7) << e.text;
  }
  EXPECT_THAT(depths, ElementsAre(0, 1, 2, 1, 2, 2));
  EXPECT_EQ(drawn[2].text, "Clear");
  EXPECT_EQ(drawn[2].width, 120);
  EXPECT_EQ(drawn[2].height, 30);
  EXPECT_FALSE(drawn[2].pressed);
  EXPECT_EQ(drawn[4].style, (engine::GuiStyle{engine::Color::Red(), 22}));
  // The styled label before it must not pass its colour or size on.
  EXPECT_EQ(drawn[5].style, engine::GuiStyle{});

  // Each pass starts afresh.
  Step();
  EXPECT_EQ(pass().Drawn().size(), 6u);
}

TEST_F(GuiPassTest, RunsAfterTheLateUpdatesAndBeforeTheEndOfFrameRoutines) {
  std::vector<std::string> journal;
  Drawer& drawer = AddDrawer(nullptr);
  drawer.journal = &journal;
  // The journal comes in as a parameter, not a capture. A coroutine's parameters are copied into
  // its frame, whereas captures stay in the lambda object, here a temporary that is gone by the
  // time the routine resumes.
  drawer.StartRoutine([](std::vector<std::string>* j) -> engine::Routine {
    for (;;) {
      co_await engine::EndOfFrame();
      j->push_back("end");
    }
  }(&journal));
  Step();
  EXPECT_THAT(journal, ElementsAre("late", "gui", "end"));
}

TEST_F(GuiPassTest, APressedButtonReportsInTheNextPassOnlyAndOnce) {
  engine::Rect rect{0, 0, 100, 100};
  engine::Vector2 scroll;
  int presses = 0;
  AddDrawer([&](engine::Gui& gui) { DrawConsole(gui, rect, scroll, presses); });
  Step();

  pass().PressButton("Clear");
  // PressButton only queues the press; the draw function has not run again yet.
  EXPECT_EQ(presses, 0);
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(pass().Drawn()[2].pressed);
  Step();
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(pass().Drawn()[2].pressed);
}

TEST_F(GuiPassTest, InputsThatFitNothingDrawnAreLoggedAndDropped) {
  engine::Rect rect{0, 0, 100, 100};
  engine::Vector2 scroll;
  int presses = 0;
  AddDrawer([&](engine::Gui& gui) { DrawConsole(gui, rect, scroll, presses); });
  // Queued before anything was ever drawn, so these inputs have to be matched against what the
  // coming pass draws, not against an earlier one.
  pass().PressButton("Missing");
  pass().DragWindow(3, {5, 5});
  Step();
  EXPECT_TRUE(
      Logged(base::LogLevel::Warning, "GuiPass: no button \"Missing\" was drawn; its press is dropped"));
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "GuiPass: no window 3 was drawn; its drag is dropped"));
  EXPECT_EQ(rect, (engine::Rect{0, 0, 100, 100}));

  // Nothing is carried over to a later pass.
  log().Clear();
  Step();
  EXPECT_EQ(log().Count(base::LogLevel::Warning), 0u);
}

TEST_F(GuiPassTest, DragsMoveTheWindowAndScrollingStopsAtTheTop) {
  engine::Rect rect{10, 20, 300, 200};
  engine::Vector2 scroll{0, 15};
  int presses = 0;
  AddDrawer([&](engine::Gui& gui) { DrawConsole(gui, rect, scroll, presses); });
  // Drags queued for one window add up: x is 10 + 5 + 1 = 16 and y is 20 - 3 + 1 = 18. The scroll
  // would reach 15 - 40 = -25 and is held at 0.
  pass().DragWindow(7, {5, -3});
  pass().DragWindow(7, {1, 1});
  pass().Scroll({0, -40});
  Step();
  EXPECT_EQ(rect, (engine::Rect{16, 18, 300, 200}));
  EXPECT_EQ(pass().Drawn()[0].rect, rect);
  EXPECT_EQ(scroll, (engine::Vector2{0, 0}));

  // Starts from the clamped 0, so the result is 25; had the overshoot been kept, it would be 0.
  pass().Scroll({0, 25});
  Step();
  EXPECT_EQ(scroll, (engine::Vector2{0, 25}));
  EXPECT_EQ(pass().Drawn()[3].scrollPosition, scroll);
}

TEST_F(GuiPassTest, OnlyActiveEnabledLiveDrawersDrawInTheOrderTheyJoined) {
  std::vector<std::string> order;
  AddDrawer([&](engine::Gui& gui) { gui.Label("a"); }, "a");
  Drawer& b = AddDrawer([&](engine::Gui& gui) { gui.Label("b"); }, "b");
  Drawer& c = AddDrawer([&](engine::Gui& gui) { gui.Label("c"); }, "c");
  // Reads the pass anew on each call, so it reflects the latest Step.
  auto texts = [&] {
    std::vector<std::string> t;
    for (const auto& e : pass().Drawn()) t.push_back(e.text);
    return t;
  };
  Step();
  EXPECT_THAT(texts(), ElementsAre("a", "b", "c"));

  b.SetEnabled(false);
  c.GetNode().SetActive(false);
  Step();
  EXPECT_THAT(texts(), ElementsAre("a"));

  // Enabling b runs its OnEnable and so Track a second time. A single "b" below shows that joining
  // again does not make it draw twice.
  b.SetEnabled(true);
  world().Destroy(c.GetNode());
  Step();
  EXPECT_THAT(texts(), ElementsAre("a", "b"));
}

TEST_F(GuiPassTest, ContentThatThrowsLeavesTheNestingAsItWasAndALoggedDrawerFailure) {
  AddDrawer([](engine::Gui& gui) {
    gui.Window(1, "w", {}, [&](int) {
      try {
        // The content catches this exception itself, so the window goes on. "after" must then sit
        // at depth 1, directly in the window, and not at the row's depth of 2.
        gui.Horizontal([&] {
          gui.Label("inside");
          throw std::runtime_error("broken row");
        });
      } catch (const std::runtime_error&) {
      }
      gui.Label("after");
    });
    // Nobody catches this one inside OnGui, so it ends this drawer's turn and is logged under its
    // node's name. The next drawer still draws, starting at depth 0 and outside any window.
    gui.ScrollView({}, [] { throw std::runtime_error("broken list"); });
  });
  AddDrawer([](engine::Gui& gui) { gui.Label("next drawer"); }, "next");
  Step();

  const auto& drawn = pass().Drawn();
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[3].text, "after");
  EXPECT_EQ(drawn[3].depth, 1);
  EXPECT_EQ(drawn[5].text, "next drawer");
  EXPECT_EQ(drawn[5].depth, 0);
  EXPECT_EQ(drawn[5].windowId, -1);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Drawer.OnGui of node 'drawer' failed: broken list"));
}

TEST_F(GuiPassTest, AComponentThatDoesNotDrawIsRefused) {
  auto* plain = world().CreateNode("plain").AddComponent<engine::Component>();
  engine::GuiPass::Track(*plain);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GuiPass: Track: Component of node 'plain' does not draw"));
}

}  // namespace
}  // namespace keel::test
