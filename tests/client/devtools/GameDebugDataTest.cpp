/*
 * Fills the static debug store with values and buttons and checks what it draws in the GUI pass. A
 * small overlay component calls ShowGUI, so a change to the store shows after the next Step, and a
 * button press queued on the pass runs its callback in that Step. The last test does the same from
 * scripts and also fills the console's hotfix slots.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LogConsoleFixture.h"
#include "ScriptHost.h"
#include "engine/gui/Gui.h"
#include "engine/gui/IGuiDrawer.h"

namespace keel::test {
namespace {

using engine::GuiElementKind;
using ::testing::ElementsAre;

// Draws the debug store each pass, as an overlay of the game would.
class DebugOverlay : public engine::Component, public engine::IGuiDrawer {
  KEEL_COMPONENT(DebugOverlay, engine::Component)
 public:
  void OnGui(engine::Gui& gui) override { GameDebugData::GetSD()->ShowGUI(gui); }

 protected:
  // Enters the overlay in the GUI pass, which then calls OnGui in each Step.
  void OnEnable() override { engine::GuiPass::Track(*this); }
};
KEEL_REGISTER_COMPONENT(DebugOverlay, "keel.test.DebugOverlay");

class GameDebugDataTest : public LogConsoleTest {
 protected:
  GameDebugDataTest() { world().CreateNode("overlay").AddComponent<DebugOverlay>(); }

  // Texts of one kind of element from the latest pass, in drawing order.
  std::vector<std::string> Drawn(GuiElementKind kind) {
    std::vector<std::string> texts;
    for (const auto& e : pass().Drawn()) {
      if (e.kind == kind) texts.push_back(e.text);
    }
    return texts;
  }
};

TEST_F(GameDebugDataTest, TheStoreIsMadeOnceOnFirstUse) {
  // The overlay exists already, but no pass has run, so nothing has asked for the store yet.
  EXPECT_EQ(GameDebugData::sd, nullptr);
  const auto first = GameDebugData::GetSD();
  EXPECT_EQ(GameDebugData::GetSD(), first);
  EXPECT_EQ(GameDebugData::sd, first);
}

TEST_F(GameDebugDataTest, ValuesShowAsKeyAndTextInTheOrderTheirKeysCame) {
  GameDebugData::Log("hp", 5);
  GameDebugData::Log("speed", 1.5f);
  GameDebugData::Log("name", std::string("keel"));
  // A known key keeps its place and changes its text only, so "hp" is still drawn first.
  GameDebugData::Log("hp", 7);
  Step();
  EXPECT_THAT(Drawn(GuiElementKind::Label), ElementsAre("hp:7", "speed:1.5", "name:keel"));
}

TEST_F(GameDebugDataTest, TheFirstCallbackOfAButtonStaysUntilItIsRemoved) {
  std::vector<std::string> calls;
  GameDebugData::AddButton("go", [&] { calls.push_back("first"); });
  // The name is taken, so this callback is dropped rather than replacing the first.
  GameDebugData::AddButton("go", [&] { calls.push_back("second"); });
  Step();
  EXPECT_THAT(Drawn(GuiElementKind::Button), ElementsAre("go"));
  pass().PressButton("go");
  Step();
  EXPECT_THAT(calls, ElementsAre("first"));

  GameDebugData::GetSD()->RemoveButton("go");
  // Removing an unknown name does nothing.
  GameDebugData::GetSD()->RemoveButton("never added");
  Step();
  EXPECT_TRUE(Drawn(GuiElementKind::Button).empty());
  GameDebugData::AddButton("go", [&] { calls.push_back("second"); });
  // The press waits for the next Step, so the button need not have been drawn since it was added.
  pass().PressButton("go");
  Step();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(GameDebugDataTest, CallbacksMayChangeTheButtonsAndOneThatThrowsIsLogged) {
  std::vector<std::string> calls;
  // Removes its own button and adds another while ShowGUI is still going through the buttons, so
  // the drawing must survive a change of the list under it.
  GameDebugData::AddButton("swap", [&] {
    calls.push_back("swap");
    GameDebugData::GetSD()->RemoveButton("swap");
    GameDebugData::AddButton("added", [&] { calls.push_back("added"); });
  });
  GameDebugData::AddButton("broken", [] { throw std::runtime_error("no such panel"); });
  GameDebugData::AddButton("after", [&] { calls.push_back("after"); });
  // An empty callback is refused when it is added: the error is logged at once and no button
  // appears in the later passes.
  GameDebugData::AddButton("empty", nullptr);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "GameDebugData: AddButton: the button \"empty\" has no callback"));
  pass().PressButton("swap");
  pass().PressButton("broken");
  pass().PressButton("after");
  Step();
  // The exception from "broken" ends that callback only; "after" still gets its press in the same
  // pass.
  EXPECT_THAT(calls, ElementsAre("swap", "after"));
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "GameDebugData: ShowGUI: the button \"broken\" failed: no such panel"));
  Step();
  // "swap" is gone, "added" comes last, and a button whose callback threw stays.
  EXPECT_THAT(Drawn(GuiElementKind::Button), ElementsAre("broken", "after", "added"));
}

// The frame rate and the debug store are static and outlive the test's world, so they are reset
// here for the next test.
class LogConsoleScriptTest : public ScriptHostTest {
 protected:
  ~LogConsoleScriptTest() override { ResetLogConsoleStatics(); }
};

// The scripts read and set the measured rate, fill the debug store and replace any console method.
TEST_F(LogConsoleScriptTest, ScriptsReachTheConsoleAndTheDebugStore) {
  GameLogScript::mLastFps = 58;
  world().CreateNode("overlay").AddComponent<DebugOverlay>();
  lua().DoString(R"lua(
    events[#events + 1] = tostring(GameLogScript.mLastFps)
    GameLogScript.mLastFps = 30
    GameDebugData.Log('count', 3)
    GameDebugData.Log('ratio', 0.25)
    GameDebugData.Log('who', 'me')
    GameDebugData.AddButton('ping', function() events[#events + 1] = 'pinged' end)
    local record = LogData.Init('out', 'trace')
    events[#events + 1] = record.output .. '|' .. record.stack
  )lua",
                 "test");
  EXPECT_EQ(GameLogScript::mLastFps, 30);
  engine::GuiPass::Of(world()).PressButton("ping");
  Step();
  // The press is handled in the Step after the script has finished, which puts "pinged" last.
  EXPECT_THAT(Events(), ElementsAre("58", "out|trace", "pinged"));
  EXPECT_EQ(GameDebugData::GetSD()->logs.size(), 3u);
  // Entries are pairs of key and text in order of arrival, so index 1 is "ratio", already turned
  // into text.
  EXPECT_EQ(GameDebugData::GetSD()->logs[1].second, "0.25");

  const auto set = lua().GetGlobal<script::LuaTable>("hotfix").Get<script::LuaFunction>("set");
  // Any function will do: the loop checks that each registered slot accepts a script function and
  // calls none of them.
  const auto anyFunction = lua().GetGlobal<script::LuaFunction>("print");
  for (std::string_view slot : script::HotfixRegistry::Instance().Slots("GameLogScript")) {
    SCOPED_TRACE(std::string(slot));
    EXPECT_NO_THROW(set.Call("GameLogScript", std::string(slot), anyFunction));
  }
}

}  // namespace
}  // namespace keel::test
