/*
 * Covers the overlays that block or cover the screen, and the watchdog that reports a lack of
 * touches. The wait indicator and the touch mask each keep a count of holds: the first hold shows
 * the node, the last release hides it, and a timeout forces it down if no release comes. The
 * static calls reach whichever UIComUtil is in the scene, so the fixture sets one up first. The
 * watchdog tests use a script state instead and read the events its handler has recorded.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "ScriptHost.h"
#include "client/ui/TouchEven.h"
#include "client/ui/UIComUtil.h"
#include "client/ui/UIComUtilNetIndicator.h"
#include "engine/Node.h"
#include "engine/input/PointerDriver.h"

namespace keel::test {
namespace {

class OverlaysTest : public ClientTest {
 protected:
  OverlaysTest() {
    engine::Node& host = world().CreateNode("UIComUtil");
    // Both overlay nodes must be assigned and hidden before the component wakes, so the host is
    // activated last.
    host.SetActive(false);
    util = host.AddComponent<UIComUtil>();
    util->wait_go_in = &world().CreateNode("wait", &host);
    util->even_root = &world().CreateNode("mask", &host);
    util->wait_go_in->SetActive(false);
    util->even_root->SetActive(false);
    host.SetActive(true);
  }

  bool WaitShown() const { return util->wait_go_in->ActiveSelf(); }
  bool MaskShown() const { return util->even_root->ActiveSelf(); }

  UIComUtil* util = nullptr;
};

TEST_F(OverlaysTest, TheWaitIndicatorStaysUpUntilItsLastHoldIsReleased) {
  UIComUtil::Wait(true, "a");
  UIComUtil::Wait(true, "b");
  UIComUtil::Wait(false, "");
  EXPECT_TRUE(WaitShown());
  EXPECT_EQ(util->RefCount, 1);
  UIComUtil::Wait(false, "");
  EXPECT_FALSE(WaitShown());
  UIComUtil::Wait(false, "");
  EXPECT_EQ(util->RefCount, 0) << "a release nobody holds keeps the count at 0";
  EXPECT_FALSE(WaitShown());
}

// The argument reads the other way round from Wait: false adds a hold and shows the mask, true
// takes one away. Two holds and one release leave a count of 1.
TEST_F(OverlaysTest, TheTouchMaskIsHeldByFalseAndReleasedByTrue) {
  UIComUtil::SetEven(false);
  UIComUtil::SetEven(false);
  UIComUtil::SetEven(true);
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(util->TouchMaskRefCount, 1);
  UIComUtil::SetEven(true);
  EXPECT_FALSE(MaskShown());
}

TEST_F(OverlaysTest, ClearForgetsEveryHoldOfBoth) {
  UIComUtil::Wait(true, "");
  UIComUtil::SetEven(false);
  UIComUtil::Clear();
  EXPECT_FALSE(WaitShown());
  EXPECT_FALSE(MaskShown());
  EXPECT_EQ(util->RefCount + util->TouchMaskRefCount, 0);
  EXPECT_FLOAT_EQ(util->_waitShowTime + util->_eventShowTime + util->_dt, 0);
}

TEST_F(OverlaysTest, TheStaticEntryPointsWithoutAHostLogAndDoNothing) {
  // util points to a destroyed component from here on, so the rest of the test goes through the
  // static calls only.
  world().DestroyImmediate(util->GetNode());
  EXPECT_EQ(UIComUtil::GetInstance(), nullptr);
  UIComUtil::Wait(true, "");
  UIComUtil::SetEven(false);
  UIComUtil::Clear();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtil: Wait: there is no UIComUtil in the scene"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtil: SetEven: there is no UIComUtil in the scene"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtil: Clear: there is no UIComUtil in the scene"));
}

// framesPerUnit is the expected number of frames for one timeout unit. The values follow 100 times
// the scale plus 1: 51 at 0.5, 101 at 1 and 201 at 2. At scale 0 no timeout comes, which the 0
// marks.
struct TimeoutCase {
  const char* name;
  float timeScale;
  int framesPerUnit;  // 0: never
};

void PrintTo(const TimeoutCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlayTimeoutTest : public OverlaysTest, public ::testing::WithParamInterface<TimeoutCase> {
 protected:
  // Frames stepped until `shown` reads false, up to `limit`; -1 when it stayed up.
  int FramesUntilDown(const std::function<bool()>& shown, int limit) {
    // Counting starts at 1, so the result includes the step on which the overlay went down.
    for (int frame = 1; frame <= limit; ++frame) {
      Step(1);
      if (!shown()) return frame;
    }
    return -1;
  }
};

TEST_P(OverlayTimeoutTest, AHoldNeverReleasedIsForcedDownAfterItsUnits) {
  const TimeoutCase& c = GetParam();
  world().SetTimeScale(c.timeScale);
  util->waitTimeout = 3;
  util->eventTimeout = 2;
  UIComUtil::Wait(true, "");
  UIComUtil::SetEven(false);
  // 808 frames, more than the longest expected wait of 3 * 201 = 603.
  const int limit = 4 * 202;
  const int maskDown = FramesUntilDown([&] { return MaskShown(); }, limit);
  const int waitDown = FramesUntilDown([&] { return WaitShown(); }, limit);
  if (c.framesPerUnit == 0) {
    EXPECT_EQ(maskDown, -1);
    EXPECT_EQ(waitDown, -1);
    EXPECT_EQ(ErrorCount(), 0u);
    return;
  }
  EXPECT_EQ(maskDown, 2 * c.framesPerUnit);
  // The second count starts where the first stopped, so only their sum measures the wait from its
  // hold. At scale 1 the mask falls after 202 frames and the indicator 101 later, 303 in all.
  EXPECT_EQ(maskDown + waitDown, 3 * c.framesPerUnit);
  EXPECT_EQ(log().Count(base::LogLevel::Error), 2u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtil eventTimeout!!\nLuaStrack:"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtil waitTimeout!!\nLuaStrack:"));
  EXPECT_EQ(util->RefCount, 0);
  // The timeout has already cleared the count, so the owner's own release arrives with nothing
  // left to take away.
  UIComUtil::Wait(false, "");
  EXPECT_EQ(util->RefCount, 0) << "a late release keeps the count at 0";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, OverlayTimeoutTest,
                         ::testing::Values(TimeoutCase{"Scale1", 1, 101}, TimeoutCase{"ScaleHalf", 0.5f, 51},
                                           TimeoutCase{"Scale2", 2, 201}, TimeoutCase{"Scale0", 0, 0}),
                         PrintedCaseName());

TEST_F(OverlaysTest, TheNetworkIndicatorTimesOutLikeTheWaitIndicator) {
  engine::Node& host = world().CreateNode("net");
  host.SetActive(false);
  auto* net = host.AddComponent<UIComUtilNetIndicator>();
  net->wait_go = &world().CreateNode("netwait", &host);
  net->waitTimeout = 1;
  host.SetActive(true);
  net->Wait(true, "");
  // The same 101 frames per unit as at scale 1 above: still up after 100, down on the next.
  Step(100);
  EXPECT_TRUE(net->wait_go->ActiveSelf());
  Step(1);
  EXPECT_FALSE(net->wait_go->ActiveSelf());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "UIComUtilNetIndicator waitTimeout!!"));
}

class TouchWatchdogTest : public ScriptHostTest {
 protected:
  TouchWatchdogTest() {
    // The script's handler appends to the global events table, so each notice from the watchdog
    // becomes one entry in Events().
    OpenState({{"main",
                "main = {} events = {} function main.OnHostEvent_UnClickLimit() "
                "events[#events + 1] = 'UnClickLimit' end"}});
    world().CreateNode("TouchEven").AddComponent<TouchEven>();
    TouchEven::un_click_time_limit = 1;
  }
  // These are static fields, so the limit and the armed state would otherwise carry over into the
  // next test.
  ~TouchWatchdogTest() override {
    TouchEven::valid = false;
    TouchEven::last_time = 0;
    TouchEven::un_click_time_limit = 5;
  }
};

// The limit is 1 s, or 50 frames. Holding for 200 frames does not trigger it, because the time
// without input starts at the release; the event then comes after frame 50 and by frame 52. Firing
// clears valid, which is why 200 more frames add nothing until Init is called again.
TEST_F(TouchWatchdogTest, AHeldFingerKeepsItQuietAndItFiresOnceAfterTheLimitWithoutInput) {
  TouchEven::Init();
  engine::PointerDriver pointer(world());
  pointer.Press({10, 10});
  Step(200);
  EXPECT_TRUE(Events().empty()) << "a finger held down is input";
  pointer.Release();
  Step(50);
  EXPECT_TRUE(Events().empty());
  Step(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"UnClickLimit"}));
  EXPECT_FALSE(TouchEven::valid);
  Step(200);
  EXPECT_EQ(Events().size(), 1u) << "once per Init";
  TouchEven::Init();
  Step(52);
  EXPECT_EQ(Events().size(), 2u) << "Init arms it again";
}

}  // namespace
}  // namespace keel::test
