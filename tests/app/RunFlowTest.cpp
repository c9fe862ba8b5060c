// The client's main job as keel run does it, twice on one data folder: the first run unpacks the package,
// checks the version, downloads the update and reaches main.LuaStart; the second finds everything in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BootHarness.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr std::chrono::seconds kRunLimit(60);

TEST(RunFlowTest, TheFirstRunUnpacksDownloadsAndStartsTheSecondFindsEverythingInPlace) {
  keel::test::BootHarness game;
  ASSERT_EQ(game.Problem(), "");
  game.OfferUpdate(true);

  keel::test::ChildProcess first = game.StartRun();
  ASSERT_EQ(first.WaitForExit(kRunLimit), 0) << game.TakeOutput();
  const std::string firstOut = game.TakeOutput();
  EXPECT_THAT(firstOut, HasSubstr("first-run unpacking  100.0%"));
  EXPECT_THAT(firstOut, HasSubstr("update download  100.0%"));
  EXPECT_THAT(firstOut, HasSubstr("\n  version check "));
  EXPECT_THAT(firstOut, HasSubstr("\n  main.LuaStart "));
  EXPECT_THAT(firstOut, HasSubstr("keel run: main.LuaStart ran after"));
  EXPECT_THAT(firstOut, HasSubstr("main: hello from the update of the sample"));
  EXPECT_TRUE(game.UnpackRecorded());
  EXPECT_EQ(game.WrongFiles(game.UpdateList()), std::vector<std::string>());
  const std::size_t served = game.UpdateServer().Requests().Records().size();

  game.OfferUpdate(false);  // what the game server answers a client that is current
  keel::test::ChildProcess second = game.StartRun();
  ASSERT_EQ(second.WaitForExit(kRunLimit), 0) << game.TakeOutput();
  const std::string secondOut = game.TakeOutput();
  EXPECT_THAT(secondOut, Not(HasSubstr("first-run unpacking")));
  EXPECT_THAT(secondOut, Not(HasSubstr("update download")));
  EXPECT_THAT(secondOut, HasSubstr("main: hello from the update of the sample"));
  EXPECT_EQ(game.UpdateServer().Requests().Records().size(), served);  // not even the list again
}

TEST(RunFlowTest, ABootThatCannotGoOnEndsWithTheStageAndTheReason) {
  keel::test::BootHarness game;
  ASSERT_EQ(game.Problem(), "");
  game.GameServer().Http().SetReply("version/check", "not json");

  keel::test::ChildProcess run = game.StartRun();
  ASSERT_EQ(run.WaitForExit(kRunLimit), 1);
  const std::string out = game.TakeOutput();
  // The player's one retry, then the run ends on the alert it cannot answer.
  EXPECT_THAT(out, HasSubstr("pressing its confirm button"));
  EXPECT_THAT(out,
              HasSubstr("[error] keel run: the boot stopped at the version check: the start-up alert waits "
                        "for a player"));
}

}  // namespace
