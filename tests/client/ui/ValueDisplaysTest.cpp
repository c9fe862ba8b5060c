/*
 * Checks the components that turn a changing number into text or an image fill: a rolling number,
 * a timed progress bar, a step display, a bar part and a mail countdown. The tests set public
 * fields, step frames of 0.02 s and compare the component's state with the widget's content. Most
 * expected values are therefore frame counts times 0.02 s. Components that need their references
 * at activation are added to an inactive node, given their fields, and then activated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "client/ui/NumberText.h"
#include "client/ui/ProcessCom.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/ProgressBarPart.h"
#include "client/ui/UIMailTimer.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using ValueDisplaysTest = ClientTest;

TEST_F(ValueDisplaysTest, NumberTextRollsAPerMilleOfTheChangeEachFrame) {
  engine::Node& node = world().CreateRectNode("gold");
  auto* text = node.AddComponent<engine::Text>();
  auto* number = node.AddComponent<NumberText>();
  number->InitValue(100);
  EXPECT_EQ(text->GetText(), "100");
  number->AddValue(1000000);
  // One frame moves 2% of the change, 20000 of 1000000, so the roll takes 50 frames. After 49 of
  // them the value is 980100, and the last brings it to 1000100.
  EXPECT_EQ(number->delta_once, 20000);
  EXPECT_EQ(number->cur_long_value, 100) << "the text changes from the next frame on";
  Step(49);
  EXPECT_EQ(number->cur_long_value, 100 + 49 * 20000);
  Step(1);
  EXPECT_EQ(number->cur_long_value, 1000100) << "clamped to the target on the 50th frame";
  // need_change is looked at one frame after the value has reached its target.
  Step(1);
  EXPECT_FALSE(number->need_change);

  number->AddValue(10);
  // 2% of 10 is less than 1, so the step is raised to 1; otherwise a small change would never
  // move.
  EXPECT_EQ(number->delta_once, 1);
  Step(4);
  number->AddValue(-5);
  // Four frames had brought the value to 1000104. The new call finishes the old roll at 1000110
  // first and counts the -5 from there, so no part of the earlier change is lost.
  EXPECT_EQ(number->cur_long_value, 1000110) << "a new roll first jumps to the old target";
  EXPECT_EQ(number->delta_once, -1);
  // Five frames of -1 reach 1000105, and the sixth is there for need_change to go false.
  Step(6);
  EXPECT_EQ(number->cur_long_value, 1000105);
  EXPECT_FALSE(number->need_change);

  number->SetValue(1000105);
  EXPECT_FALSE(number->need_change) << "setting the target it has does nothing";
}

TEST_F(ValueDisplaysTest, NumberTextFillsItsFormatAndShowsThePlusWhenAsked) {
  engine::Node& node = world().CreateRectNode("gold");
  auto* text = node.AddComponent<engine::Text>();
  auto* number = node.AddComponent<NumberText>();
  number->format = "Gold: {0} {1}";
  number->show_add = true;
  number->InitValue(12);
  EXPECT_EQ(text->GetText(), "Gold: +12 {1}") << "only {0} is filled; the rest stays text";
}

class ProgressBarTest : public ClientTest {
 protected:
  // Builds a bar whose image, text and run time are set before it is activated, and stores the two
  // widgets in the fixture for the checks. A second call would point image and text at the new
  // bar.
  ProgressBar* MakeBar(float expected) {
    engine::Node& node = world().CreateRectNode("bar");
    image = world().CreateRectNode("fill", &node).AddComponent<engine::Image>();
    text = world().CreateRectNode("label", &node).AddComponent<engine::Text>();
    node.SetActive(false);
    auto* bar = node.AddComponent<ProgressBar>();
    bar->com_image = image;
    bar->com_text = text;
    bar->expected_time = expected;
    node.SetActive(true);
    return bar;
  }
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(ProgressBarTest, ItsOwnTestRunStartsOnTheFirstFrameAndFillsInExpectedTime) {
  ProgressBar* bar = MakeBar(3);
  Step(1);
  // The bar's own run goes from 0.1 to 1. One frame of 0.02 s out of 3 s gives 0.1 + 0.9 * 0.00667
  // = 0.106, which rounds to 11. The label contains two percent signs.
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.1f + 0.9f * 0.02f / 3) << "the run from test_cur_value started";
  EXPECT_EQ(text->GetText(), "11%%");
  // With the first frame this makes 75 frames, or 1.5 s, which is half the run and a fill of 0.55.
  Step(74);
  EXPECT_NEAR(image->FillAmount(), 0.1f + 0.9f * 1.5f / 3, 1e-4f);
  // 75 of the 150 frames are left; the limit of 77 allows for rounding in the summed frame times.
  EXPECT_TRUE(StepUntil([&] { return !bar->valid; }, 77))
      << "three seconds from the start, give or take a frame";
  EXPECT_EQ(image->FillAmount(), 1.0f);
  EXPECT_EQ(text->GetText(), "100%%");

  bar->SetProgress(0, 0.5f);
  // 152 frames are 3.04 s, just past the 3 s run.
  Step(152);
  EXPECT_EQ(image->FillAmount(), 0.5f) << "a second run runs again";
}

TEST_F(ProgressBarTest, ARunEndsAtExpectedTimeExactlyOnItsEndValue) {
  ProgressBar* bar = MakeBar(1);
  // Lets the bar's own first run start, so that SetProgress has to replace a run in progress.
  Step(1);
  bar->SetProgress(0.2f, 0.7f);
  // 49 frames are 0.98 s, so the one second run must still be going.
  Step(49);
  EXPECT_TRUE(bar->valid);
  EXPECT_TRUE(StepUntil([&] { return !bar->valid; }, 2))
      << "a second of 0.02 s frames, give or take rounding";
  // Compared without a tolerance: the final value has to be the end value itself and not a sum
  // that comes close to it.
  EXPECT_EQ(bar->_cur_value, 0.7f) << "exactly the end value";
  EXPECT_EQ(bar->_process_time, 1.0f) << "the run time stops at expected_time";
  Step(100);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f) << "never past the end value";
}

TEST_F(ProgressBarTest, ATargetBelowTheStartShowsTheStartAndNeverMoves) {
  ProgressBar* bar = MakeBar(1);
  Step(1);
  bar->SetProgress(0.6f, 0.3f);
  // 100 frames are 2 s, twice the run time, so a late move towards 0.3 would show.
  Step(100);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.6f);
}

TEST_F(ValueDisplaysTest, ProcessComShowsStepsAsFillAndCulturePercentage) {
  engine::Node& node = world().CreateRectNode("steps");
  node.SetActive(false);
  auto* steps = node.AddComponent<ProcessCom>();
  steps->slider = world().CreateRectNode("fill", &node).AddComponent<engine::Image>();
  steps->progress_text = world().CreateRectNode("label", &node).AddComponent<engine::Text>();
  node.SetActive(true);
  steps->set_total(4);
  steps->set_cur_index(1);
  steps->valid = true;
  Step(1);
  // One step of four gives 1 / 4 = 0.25.
  EXPECT_FLOAT_EQ(steps->slider->FillAmount(), 0.25f);
  // The percent pattern depends on the culture, so the expected text comes from the same
  // formatter. The check below then pins the digits.
  EXPECT_EQ(steps->progress_text->GetText(), base::Format("{0:P2}", 0.25f));
  EXPECT_NE(steps->progress_text->GetText().find("25.00"), std::string::npos);
  // A total of zero cannot be divided by. It is replaced by 10, which makes a single step 0.1.
  steps->set_total(0);
  EXPECT_EQ(steps->total(), 10);
  EXPECT_FLOAT_EQ(steps->single_progress, 0.1f);
}

TEST_F(ValueDisplaysTest, ProgressBarPartWithoutAPositiveMaximumLogsAndKeepsTheFillAtZero) {
  engine::Node& node = world().CreateRectNode("hp");
  // The part is a plain object on the stack and not a component, so it needs no frames and Init
  // shows its result at once.
  ProgressBarPart part;
  part.image = node.AddComponent<engine::Image>();
  part.Init(5, 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "最大值不能小余等于 0"));
  EXPECT_FLOAT_EQ(part.image->FillAmount(), 0);
  // The same part works again after the refused maximum: 5 / 20 = 0.25.
  part.Init(5, 20);
  EXPECT_FLOAT_EQ(part.image->FillAmount(), 0.25f);
}

struct TimeCase {
  std::int64_t seconds;
  std::string shown;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimeCase.
void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.seconds << "s";
}

class MailTimeFormatTest : public ClientTest, public ::testing::WithParamInterface<TimeCase> {};

// The count is cut down to whole units and the remainder is dropped: 3599 s is 59 m and 86399 s is
// 23 h, with nothing rounded up.
TEST_P(MailTimeFormatTest, OnlyTheLargestUnitShows) {
  auto* timer = world().CreateNode("mail").AddComponent<UIMailTimer>();
  timer->day = "d";
  timer->hour = "h";
  timer->minute = "m";
  timer->second = "s";
  EXPECT_EQ(timer->TimeFormat(GetParam().seconds), GetParam().shown);
}

// The values sit on both sides of each change of unit, at 60, 3600 and 86400 seconds. A negative
// time shows as zero seconds.
INSTANTIATE_TEST_SUITE_P(Times, MailTimeFormatTest,
                         ::testing::Values(TimeCase{-3, "0 s"}, TimeCase{0, "0 s"}, TimeCase{59, "59 s"},
                                           TimeCase{60, "1 m"}, TimeCase{3599, "59 m"}, TimeCase{3600, "1 h"},
                                           TimeCase{86399, "23 h"}, TimeCase{86400, "1 d"}),
                         PrintedCaseName());

TEST_F(ValueDisplaysTest, MailTimerCountsDownOncePerSecondAcrossADisableAndEnable) {
  engine::Node& node = world().CreateNode("mails");
  node.SetActive(false);
  auto* timer = node.AddComponent<UIMailTimer>();
  engine::Node& content = world().CreateNode("content", &node);
  engine::Node& item = world().CreateNode("item", &content);
  // The name of the node under "mailid" is the mail's key. GetChargeTrans leads from that key back
  // to the whole item.
  world().CreateNode("m7", &world().CreateNode("mailid", &item));
  engine::Text* texts[2];
  texts[0] =
      world().CreateRectNode("mailtime", &world().CreateNode("seclect", &item)).AddComponent<engine::Text>();
  texts[1] = world()
                 .CreateRectNode("mailtime", &world().CreateNode("noseclect", &item))
                 .AddComponent<engine::Text>();
  node.SetActive(true);
  timer->second = "s";
  timer->AddTmsEnd("m7", 3);
  timer->AddTmsEnd("gone", -5);
  // An end time already in the past is stored as 0 and not as -5.
  EXPECT_EQ(timer->tmsEnd["gone"], 0);
  // 50 frames of 0.02 s are one second, so 3 becomes 2 in both labels of the item.
  Step(50);
  EXPECT_EQ(timer->tmsEnd["m7"], 2);
  EXPECT_EQ(texts[0]->GetText(), "2 s");
  EXPECT_EQ(texts[1]->GetText(), "2 s");
  // Enabling again must not leave the old countdown running beside a new one. With two of them the
  // next second would take 2 down to 0 and not to 1.
  node.SetActive(false);
  node.SetActive(true);
  Step(50);
  EXPECT_EQ(timer->tmsEnd["m7"], 1) << "one countdown, not two";
  // Two more seconds would bring 1 to -1 if the countdown did not stop at zero.
  Step(100);
  EXPECT_EQ(texts[0]->GetText(), "0 s") << "it stays at 0";
  EXPECT_TRUE(timer->ChargeTrans("m7"));
  EXPECT_EQ(timer->GetChargeTrans("m7"), &item.GetTransform());
  // The item still exists, but an inactive one no longer counts for ChargeTrans.
  item.SetActive(false);
  EXPECT_FALSE(timer->ChargeTrans("m7"));
  timer->SetchildName();
  EXPECT_EQ(item.Find("mailid")->Child(0)->Name(), "A_");
}

}  // namespace
}  // namespace keel::test
