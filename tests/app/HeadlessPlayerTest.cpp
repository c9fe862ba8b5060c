/*
 * Checks how the headless player answers startup alerts: it presses an alert once, and reports the
 * message when pressing did not help. Each test shows alerts through the fixture and compares what
 * Answer returns with the results the alert's callback collected.
 */
#include "HeadlessPlayer.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "StartupAlert.h"

namespace {

class HeadlessPlayerTest : public keel::test::EngineTest {
 protected:
  ~HeadlessPlayerTest() override { fclose(out); }

  void Show(const std::string& message, bool isAutoClose) {
    alert.alert->SetStartupTexts(message);
    alert.alert->ShowSingle([this](int result) { results.push_back(result); }, isAutoClose);
  }

  // Members are initialised in this order, so the file is open before the console takes it, and
  // the console exists before the player.
  FILE* out = fopen("/dev/null", "w");
  app::Console console{out, false};
  keel::test::StartupAlert alert{world()};
  app::HeadlessPlayer player{console};
  std::vector<int> results;
};

TEST_F(HeadlessPlayerTest, ConfirmsEachAlertOnceAndGivesUpWhenOneComesBack) {
  EXPECT_EQ(player.Answer(), std::nullopt);  // nothing shown

  Show("download 12 MB?", true);
  EXPECT_EQ(player.Answer(), std::nullopt);
  EXPECT_EQ(results, std::vector<int>{1});
  EXPECT_FALSE(alert.Shown());

  Show("the server did not answer", true);
  EXPECT_EQ(player.Answer(), std::nullopt);  // a retry
  Show("the server did not answer", true);
  EXPECT_EQ(player.Answer(), "the server did not answer");
  // The repeated alert was reported without a press, so three alerts leave two results.
  EXPECT_EQ(results, (std::vector<int>{1, 1}));
}

TEST_F(HeadlessPlayerTest, GivesUpOnAnAlertThatStaysUpAfterItsPress) {
  Show("no network", false);
  EXPECT_EQ(player.Answer(), std::nullopt);
  EXPECT_TRUE(alert.Shown());
  EXPECT_EQ(player.Answer(), "no network");
  // The second Answer gave up without pressing again.
  EXPECT_EQ(results, std::vector<int>{1});
}

}  // namespace
