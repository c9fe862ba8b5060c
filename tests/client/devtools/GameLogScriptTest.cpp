/*
 * Tests the in-game log console: it keeps the latest messages, draws them in a window, measures
 * the frame rate and saves the messages to a file. Messages enter through base::Log, or are put
 * straight into the list by the save tests. Window tests click the scene buttons or queue input on
 * the GUI pass and read what the next Step drew. Time comes from the world's wall clock, which the
 * tests advance themselves. The hotfix cases at the end check that a filled slot replaces the
 * method's body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ClientTestSupport.h"
#include "FileSizeLimit.h"
#include "HotfixCases.h"
#include "LogConsoleFixture.h"
#include "TempDir.h"
#include "base/Format.h"
#include "client/devtools/LogData.h"

namespace keel::test {
namespace {

using engine::GuiElementKind;
using ::testing::ElementsAre;

std::vector<std::string> Labels(const std::vector<engine::GuiElement>& drawn) {
  std::vector<std::string> labels;
  for (const auto& e : drawn) {
    if (e.kind == GuiElementKind::Label) labels.push_back(e.text);
  }
  return labels;
}

// The iteration order of a folder is unspecified, so the result suits an exact comparison only
// when one name is expected. It also shows any extra file a save leaves behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  return names;
}

TEST_F(LogConsoleTest, KeepsTheLast201MessagesOfEveryLevelWithTheirStacks) {
  const base::LogLevel levels[] = {base::LogLevel::Info, base::LogLevel::Warning, base::LogLevel::Error};
  // The levels take turns, so the kept messages include all three.
  for (int i = 0; i < 250; ++i) base::Log::Write(levels[i % 3], "Probe", base::Format("message {0}", i));

  ASSERT_EQ(console->logdatas.size(), 201u);
  // Of the messages 0 to 249 the last 201 stay, so the oldest kept one is 250 - 201 = 49.
  EXPECT_EQ(console->logdatas.front()->output, "Probe: message 49");
  EXPECT_EQ(console->logdatas[1]->output, "Probe: message 50");
  EXPECT_EQ(console->logdatas.back()->output, "Probe: message 249");
  for (const auto& data : console->logdatas) EXPECT_NE(data->stack, "") << data->output;
}

TEST_F(LogConsoleTest, TheShowButtonTogglesTheWindowWithItsNodeAndTheHideButtonHidesBoth) {
  Step();
  EXPECT_TRUE(pass().Drawn().empty());

  show->Click();
  EXPECT_TRUE(GameLogScript::IsShowGUI);
  EXPECT_TRUE(panel->ActiveSelf());
  Step();
  ASSERT_FALSE(pass().Drawn().empty());
  const engine::GuiElement& window = pass().Drawn().front();
  EXPECT_EQ(window.kind, GuiElementKind::Window);
  EXPECT_EQ(window.text, "My Window");
  EXPECT_EQ(window.windowId, 0);
  // The screen (1280 x 720) less the margins.
  EXPECT_EQ(window.rect, (engine::Rect{30, 5, 1220, 710}));

  // The same button closes the window again, while the hide button below only ever has to close
  // it.
  show->Click();
  EXPECT_FALSE(GameLogScript::IsShowGUI);
  EXPECT_FALSE(panel->ActiveSelf());
  Step();
  EXPECT_TRUE(pass().Drawn().empty());

  show->Click();
  hide->Click();
  EXPECT_FALSE(GameLogScript::IsShowGUI);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(LogConsoleTest, ClearEmptiesTheListAndLaterMessagesAppearAgain) {
  base::Log::Info("Probe", "before");
  // Set beforehand so that the false seen after clearing is the console's doing. The flag alone
  // clears nothing: the message is still drawn in the next pass.
  console->ReadToClear = true;
  show->Click();
  Step();
  const auto& drawn = pass().Drawn();
  // Window, row, clear button, scroll view and two labels for the one message. The assertion also
  // guards the indexes used below.
  ASSERT_EQ(drawn.size(), 6u);
  EXPECT_EQ(drawn[1].kind, GuiElementKind::Horizontal);
  EXPECT_EQ(drawn[2].text, "清理");
  EXPECT_EQ(drawn[2].width, 120);
  EXPECT_EQ(drawn[2].height, 30);
  EXPECT_EQ(drawn[3].kind, GuiElementKind::ScrollView);
  // The message in its own style, its stack in the default one.
  EXPECT_EQ(drawn[4].text, "Probe: before");
  EXPECT_EQ(drawn[4].style, (engine::GuiStyle{engine::Color::White(), 22}));
  EXPECT_EQ(drawn[5].text, console->logdatas.front()->stack);
  EXPECT_EQ(drawn[5].style, engine::GuiStyle{});

  pass().PressButton("清理");
  Step();
  EXPECT_TRUE(console->logdatas.empty());
  EXPECT_FALSE(console->ReadToClear);
  // The pass that handles the press already draws no message.
  EXPECT_TRUE(Labels(pass().Drawn()).empty());

  base::Log::Info("Probe", "after");
  Step();
  ASSERT_EQ(console->logdatas.size(), 1u);
  EXPECT_EQ(console->logdatas.front()->output, "Probe: after");
  EXPECT_EQ(Labels(pass().Drawn()).front(), "Probe: after");
}

TEST_F(LogConsoleTest, TheWindowStaysWhereItWasDraggedAndIsEmptyWhenNotShowing) {
  show->Click();
  pass().DragWindow(0, {15, 25});
  Step();
  // The drag adds to the position only: 30 + 15 = 45 and 5 + 25 = 30, with the size unchanged.
  EXPECT_EQ(console->windowRect, (engine::Rect{45, 30, 1220, 710}));
  Step();
  EXPECT_EQ(pass().Drawn().front().rect, console->windowRect);

  // Showing empties the window but keeps its frame, unlike IsShowGUI, which removes the window
  // altogether.
  console->Showing = false;
  Step();
  ASSERT_EQ(pass().Drawn().size(), 1u);
  EXPECT_EQ(pass().Drawn().front().kind, GuiElementKind::Window);
}

TEST_F(LogConsoleTest, FramesPerSecondStayZeroUntilAFullSecondOfWallClockHasPassed) {
  // A tick of the wall clock is 100 ns.
  constexpr std::int64_t kTicksPerMs = 10'000;
  // The first frame starts the measurement; ten more frames 100 ms apart reach the full second.
  for (int frame = 1; frame <= 10; ++frame) {
    Step();
    EXPECT_EQ(GameLogScript::mLastFps, 0) << "frame " << frame;
    // The clock moves after the frame, so the tenth frame sees only 900 ms and the rate is still
    // 0.
    world().WallClock().Advance(100 * kTicksPerMs);
  }
  Step();
  // Eleven frames, the starting one included, over exactly 1 s. The count then starts again from
  // 0.
  EXPECT_EQ(GameLogScript::mLastFps, 11);
  EXPECT_EQ(console->mFrameCount, 0);

  // Three frames over 1.4 s: 2.14 per second, truncated.
  for (const int ms : {400, 400, 600}) {
    // Checked before the clock moves, so it covers the frames at 400 and 800 ms, which must leave
    // the old rate in place.
    EXPECT_EQ(GameLogScript::mLastFps, 11);
    world().WallClock().Advance(ms * kTicksPerMs);
    Step();
  }
  EXPECT_EQ(GameLogScript::mLastFps, 2);
}

TEST_F(LogConsoleTest, SaveReplacesLogTxtWithTheLocalTimeAndEveryKeptMessage) {
  TempDir data;
  world().App().Facts().persistentDataPath = data.Path().string();
  data.Write("Log.txt", "an older and much longer file, which must be gone entirely");
  // Eight hours before the expected 07:40:05 is 23:40:05, so the offset has to move the day as
  // well as the hour.
  world().WallClock().SetLocalOffsetSeconds(8 * 3600);
  console->logdatas = {LogData::Init("first", "at a\nat b"), LogData::Init("second", "")};

  console->Save();

  // After the time and the separator, each message gives its text and then its stack on lines of
  // their own. An empty stack still ends its line, hence the blank line after "second".
  EXPECT_EQ(ReadTextFile(data.Path() / "Log.txt"),
            "2026/12/27 07:40:05\n=======阶段区分========\nfirst\nat a\nat b\nsecond\n\n");
  EXPECT_THAT(FilesIn(data.Path()), ElementsAre("Log.txt"));
}

TEST_F(LogConsoleTest, AFailedSaveIsLoggedAndLeavesThePreviousFileWhole) {
  TempDir data;
  world().App().Facts().persistentDataPath = data.Path().string();
  data.Write("Log.txt", "previous");
  // One message of 64 KiB, far above the limit of 4096 bytes, so the save fails partway through
  // its data.
  console->logdatas = {LogData::Init(std::string(64 * 1024, 'x'), "")};
  {
    // The limit holds for this block only, so the checks and later writes are not bound by it.
    FileSizeLimit limit(4096);
    console->Save();
  }
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameLogScript: Save: the messages are not written"));
  // The old text must survive a failed write, so the new one may not go straight over it. The
  // folder check below adds that no partial file stays behind.
  EXPECT_EQ(ReadTextFile(data.Path() / "Log.txt"), "previous");
  EXPECT_THAT(FilesIn(data.Path()), ElementsAre("Log.txt"));

  // The second failure logs the same text, so the first must be cleared or it would satisfy the
  // check.
  log().Clear();
  world().App().Facts().persistentDataPath = (data.Path() / "missing").string();
  console->Save();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameLogScript: Save: the messages are not written"));
  // Save does not create a missing data folder.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "missing"));
}

TEST_F(LogConsoleTest, InitLogsAndDestroyRemovesTheNodeWhileTheSubscriptionStaysHarmless) {
  console->Init();
  EXPECT_TRUE(Logged(base::LogLevel::Info, "GameDebug Init"));
  // The console receives its own message like any other.
  EXPECT_EQ(console->logdatas.back()->output, "GameDebug Init");

  console->Destroy();
  // The node is gone only after this Step; the console pointer is not used again.
  Step();
  EXPECT_EQ(world().FindNode("console"), nullptr);
  // Writing a message after the console is gone must neither fail nor keep the message from the
  // log.
  base::Log::Info("Probe", "nobody keeps this");
  EXPECT_TRUE(Logged(base::LogLevel::Info, "nobody keeps this"));
}

TEST_F(LogConsoleTest, TicksOf100NanosecondsBecomeWholeMilliseconds) {
  struct Case {
    std::int64_t ticks;
    std::int64_t ms;
  };
  // The division truncates: 9,999 ticks are still 0 ms, and the last case drops its remainder of
  // 4,567 ticks. That result is also far beyond 32 bits.
  for (const Case& c :
       {Case{0, 0}, Case{9'999, 0}, Case{10'000, 1}, Case{638'700'000'001'234'567, 63'870'000'000'123}})
    EXPECT_EQ(GameLogScript::TickToMilliSec(c.ticks), c.ms) << c.ticks;
}

// Where a method returns nothing, the case has no value to compare and instead returns whether the
// usual effect is missing. TickToMilliSec(10'000) is 1 unhooked, so 42 must come from the slot.
INSTANTIATE_TEST_SUITE_P(
    LogConsoleSlots, HotfixHookTest,
    ::testing::Values(HookCase{"GameLogScript", "__Hotfix0_TickToMilliSec", std::int64_t{42},
                               Returns<std::int64_t>([] { return GameLogScript::TickToMilliSec(10'000); })},
                      HookCase{"GameLogScript", "__Hotfix0_HandleLog", std::any(),
                               [](const std::any&) {
                                 auto* console =
                                     engine::World::Current().CreateNode("n").AddComponent<GameLogScript>();
                                 console->HandleLog("text", "stack", base::LogLevel::Info);
                                 // Unhooked, HandleLog would have added a record.
                                 return console->logdatas.empty();
                               }},
                      HookCase{"GameLogScript", "__Hotfix0_UpdateTick", std::any(),
                               [](const std::any&) {
                                 auto* console =
                                     engine::World::Current().CreateNode("n").AddComponent<GameLogScript>();
                                 console->UpdateTick();
                                 // Unhooked, the call would have counted a frame.
                                 return console->mFrameCount == 0;
                               }},
                      HookCase{"GameLogScript", "__Hotfix0_OnGui", std::any(),
                               [](const std::any&) {
                                 engine::World& world = engine::World::Current();
                                 world.CreateNode("n").AddComponent<GameLogScript>();
                                 // Static, so it is set back after the Step; left on, later
                                 // consoles would draw their window.
                                 GameLogScript::IsShowGUI = true;
                                 world.Step(0.02);
                                 GameLogScript::IsShowGUI = false;
                                 return engine::GuiPass::Of(world).Drawn().empty();
                               }}),
    HookCaseName);

TEST_F(LogConsoleTest, TheConstructorSlotGetsTheNewConsole) {
  auto filler = std::make_shared<RecordingFiller>(std::any());
  // Filled before the new console is made and after the fixture made its own, so exactly one call
  // is recorded.
  ASSERT_TRUE(script::HotfixRegistry::Instance().Find("GameLogScript", "_c__Hotfix0_ctor")->Fill(filler));
  auto* made = world().CreateNode("another").AddComponent<GameLogScript>();
  ASSERT_EQ(filler->seen.size(), 1u);
  // The slot's first argument is the object under construction, and it must be the same pointer
  // that AddComponent returns.
  EXPECT_EQ(std::any_cast<GameLogScript*>(filler->seen[0]), made);
}

}  // namespace
}  // namespace keel::test
