/*
 * Shows the launch alert with one or two buttons and checks which number a press hands to the
 * callback, whether the press also closes it, and what else closes, fills or clears it. The
 * parameterized test collects the reported numbers in a vector and compares them and the
 * visibility with its case. The other tests pass a null callback and look at the alert itself.
 * Each test builds its own StartupAlert in the fixture's world.
 */
#include "client/boot/LaunchTipsAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "StartupAlert.h"
#include "client/lang/LanguageText.h"

namespace keel::test {
namespace {

struct PressCase {
  std::string name;
  bool twoButtons;
  bool isAutoClose;
  bool pressConfirm;
  int reported;
  bool shownAfter;
};

void PrintTo(const PressCase& c, std::ostream* os) {
  *os << c.name;
}

class LaunchTipsAlertTest : public ClientTest, public testing::WithParamInterface<PressCase> {
 protected:
  StartupAlert startup{world()};
};

TEST_P(LaunchTipsAlertTest, APressReportsItsButtonAndClosesOnlyWhenAsked) {
  const PressCase& c = GetParam();
  std::vector<int> reports;
  auto record = [&](int result) { reports.push_back(result); };
  if (c.twoButtons) {
    startup.alert->Show(record, c.isAutoClose);
  } else {
    startup.alert->ShowSingle(record, c.isAutoClose);
  }
  EXPECT_TRUE(startup.Shown());
  EXPECT_EQ(startup.TwoButtons(), c.twoButtons);

  (c.pressConfirm ? startup.confirm : startup.cancel)->Click();
  // Comparing the whole vector also catches a repeated report: a confirm press must leave {1}, not
  // {1, 1}.
  EXPECT_EQ(reports, std::vector<int>{c.reported});
  EXPECT_EQ(startup.Shown(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LaunchTipsAlertTest,
                         testing::Values(PressCase{"ConfirmOfTwo", true, true, true, 1, false},
                                         PressCase{"CancelOfTwo", true, true, false, 0, false},
                                         PressCase{"SingleKeptOpen", false, false, true, 1, true},
                                         PressCase{"SingleClosing", false, true, true, 1, false}),
                         PrintedCaseName());

using LaunchTipsAlertUseTest = ClientTest;

TEST_F(LaunchTipsAlertUseTest, HideImmediateClosesAnAlertThatStaysOpenOnPresses) {
  StartupAlert startup(world());
  startup.alert->ShowSingle(nullptr, false);
  // Hide alone does not take down an alert shown with isAutoClose false.
  startup.alert->Hide();
  EXPECT_TRUE(startup.Shown());
  startup.confirm->Click();  // no callback: nothing to report
  startup.alert->HideImmediate();
  EXPECT_FALSE(startup.Shown());
}

TEST_F(LaunchTipsAlertUseTest, ShowingActivatesTheAlertsNodeAndStartupTextsFillIt) {
  StartupAlert startup(world());
  // Switched off beforehand, so the active state read below has to come from the calls in between.
  startup.alert->GetNode().SetActive(false);
  startup.alert->SetStartupTexts("message");
  startup.alert->Show(nullptr, true);
  EXPECT_TRUE(startup.alert->GetNode().ActiveSelf());
  EXPECT_EQ(startup.Message(), "message");
  EXPECT_EQ(startup.alert->titleText->GetText(), LanguageText::Get("t2"));
  EXPECT_EQ(startup.alert->cancelBtnTitle->GetText(), LanguageText::Get("t3"));
  EXPECT_EQ(startup.alert->confirmBtnTitle->GetText(), LanguageText::Get("t4"));
}

TEST_F(LaunchTipsAlertUseTest, TheInstanceIsClearedWhenTheAlertIsDestroyed) {
  StartupAlert startup(world());
  EXPECT_EQ(LaunchTipsAlert::Instance(), startup.alert);
  // Destroyed at once, so the instance can be read on the next line without stepping a frame.
  world().DestroyImmediate(startup.alert->GetNode());
  EXPECT_EQ(LaunchTipsAlert::Instance(), nullptr);
}

}  // namespace
}  // namespace keel::test
