/*
 * Checks the utility classes as Lua scripts see them, running script text through Run and
 * comparing values that Show renders as text. Some effects are read back on the C++ side, such as
 * log entries, TimeUtil::sz_h and the host component's flag, so bindings are tried in both
 * directions. The RoutineRunner tests share script helpers that append to an order table, and they
 * step frames to see when coroutines and callbacks run.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientLuaTest.h"
#include "client/config/GameConst.h"
#include "client/core/HostRunner.h"
#include "client/core/RoutineRunner.h"
#include "client/core/TimeUtil.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

using base::LogLevel;
using UtilityBindingsTest = ClientLuaTest;

TEST_F(UtilityBindingsTest, UtilHelpsScripts) {
  EXPECT_EQ(Show("{Util.GetLongNumerStr(1234567, 3), Util.GetLongNumerStrWithAdd(5, 0), Util.isAndroid, "
                 "Util.StringToHalf('“你好”，')}"),
            R"({[1]="1234K",[2]="+5",[3]=true,[4]="\"你好\","})");
  EXPECT_EQ(Show("Util.GetAuditFileName(nil, true)"), R"("_x")");
  EXPECT_TRUE(Logged(LogLevel::Error, "文件名为空"));

  // LogFormat writes only while this flag is on, so the two log checks below depend on it.
  GameConst::UseLog = true;
  // Script values are converted for the format: F2 gives two decimals, and the boolean is written
  // as True, not in Lua's spelling.
  Run("Util.LogFormat('{0} and {1:F2}, {2} {3}', 'text', 2.5, 7, true)");
  EXPECT_TRUE(Logged(LogLevel::Info, "text and 2.50, 7 True"));
  Run("Util.LogFormat('{0}', {})");
  EXPECT_TRUE(Logged(LogLevel::Info, "table"));
}

TEST_F(UtilityBindingsTest, DelayedCallsRunOnTheFrameTimers) {
  Run("calls = 0; handle = Util.DelayCallback(0.03, function() calls = calls + 1 end, 2)");
  // With frames of 0.02 s the delay of 0.03 s is first passed in frame 2, so one of the two calls
  // has run and the handle is still active.
  Step(2);
  EXPECT_EQ(Show("{calls, handle.isActive}"), "{[1]=1,[2]=true}");
  Run("handle:Cancel()");
  // Five more frames would reach the second call if the timer were still running.
  Step(5);
  EXPECT_EQ(Show("{calls, handle.isActive}"), "{[1]=1,[2]=false}");
}

TEST_F(UtilityBindingsTest, TimeUtilSplitsCountdowns) {
  world().WallClock().SetUnixSeconds(9);
  EXPECT_EQ(Show("{TimeUtil.time, TimeUtil.mstime}"), "{[1]=9,[2]=9000}");
  EXPECT_EQ(Show("TimeUtil.GetDownTime(3725)"), "{h=1,m=2,s=5}");
  // With a format as second argument the function returns text instead of a table with h, m and s.
  EXPECT_EQ(Show("TimeUtil.GetDownTime(3725, '{0}:{1}:{2}')"), R"("1:2:5")");
  Run("TimeUtil.sz_h = '时'");
  EXPECT_EQ(TimeUtil::sz_h, "时");
  EXPECT_EQ(Show("TimeUtil.IsInTimeByDateTime(0, 3600)"), "true");
}

TEST_F(UtilityBindingsTest, StringAndPathToolsNormaliseForScripts) {
  EXPECT_EQ(Show("StringTool.Split('a,,b', ',')"), R"({[1]="a",[2]="",[3]="b"})");
  // Two characters are an error and are not cut to the first, because the C++ Split takes a single
  // char.
  EXPECT_EQ(Show("StringTool.Split('a', ', ')"),
            "error: test:1: StringTool.Split: the separator must be one character");
  EXPECT_EQ(
      Show(
          R"({StringTool.PathCorrect('a\\b'), PathTool.GetParentPath('a\\b\\c', 1), PathTool.ForamtPath('')})"),
      R"({[1]="a/b",[2]="a/b",[3]=""})");
}

TEST_F(UtilityBindingsTest, RootsAndHostsAreReachable) {
  world().App().Facts().packagePath = "/pkg";
  world().App().Facts().persistentDataPath = "/data";
  // No runner exists yet, so both Instance values are nil and leave no entry in the rendered
  // table. The roots gain a trailing slash that the facts above do not have.
  EXPECT_EQ(
      Show("{BundleMananger.InPath, BundleMananger.OutPath, HostRunner.Instance, RoutineRunner.Instance}"),
      R"({[1]="/pkg/",[2]="/data/"})");
  auto* host = world().CreateNode("HostRunner").AddComponent<HostRunner>();
  // Nothing has set the flag on this component, so true is its default.
  EXPECT_EQ(Show("{HostRunner.Instance.InputDontDestroy, HostRunner.Instance.node.name}"),
            R"({[1]=true,[2]="HostRunner"})");
  Run("HostRunner.Instance.InputDontDestroy = false");
  EXPECT_FALSE(host->InputDontDestroy);
}

class RoutineRunnerBindingsTest : public ClientLuaTest {
 protected:
  RoutineRunnerBindingsTest() {
    world().CreateNode("RoutineRunner").AddComponent<RoutineRunner>();
    // note(text) does not record anything itself but returns a function that does. So note("x")
    // can be passed as a callback, while note("x")() records at once. The names are global because
    // each later Run is a separate piece of script that has to find them.
    Run(R"lua(
      order = {}
      function note(text) return function() order[#order + 1] = text end end
      Runner, Wait, Kind = RoutineRunner.Instance, RoutineConfig.Wait, RoutineConfig.WaitKind
    )lua");
  }
};

TEST_F(RoutineRunnerBindingsTest, YieldsAWaitInstructionThenCallsBack) {
  struct Case {
    const char* toYield;
    int framesBefore;  // frames that pass without the callback
  };
  for (const Case& c : {Case{"nil", 0}, Case{"Wait(Kind.EndOfFrame)", 0}, Case{"Wait(Kind.NextFixedStep)", 0},
                        Case{"Wait(Kind.GameSeconds, 0.05)", 2}, Case{"Wait(Kind.RealSeconds, 0.05)", 2}}) {
    // The cases share one script state, so the table is emptied before each of them.
    Run(std::string("order = {}; Runner:YieldAndCallback(") + c.toYield + ", note('done'))");
    // A wait of 0.05 s ends in the third frame, at 0.06 s, so two frames pass without a call. The
    // other waits end in the very next frame.
    Step(c.framesBefore);
    EXPECT_EQ(Show("#order"), "0") << c.toYield;
    Step();
    EXPECT_EQ(Show("order"), R"({[1]="done"})") << c.toYield;
  }
}

TEST_F(RoutineRunnerBindingsTest, RunsACoroutineWithNestedOnesToItsEnd) {
  Run(R"lua(
    local outer = coroutine.create(function()
      note("start")()
      coroutine.yield()
      note("after a frame")()
      coroutine.yield(coroutine.create(function()
        note("nested")()
        coroutine.yield(Wait(Kind.EndOfFrame))
        note("nested done")()
      end))
      note("after nested")()
    end)
    Runner:YieldAndCallback(outer, note("callback"))
  )lua");
  EXPECT_EQ(Show("order"), R"({[1]="start"})") << "a routine runs at once up to its first wait";
  // One frame is enough for the rest. It ends the plain yield, the nested coroutine starts at
  // once, its end-of-frame wait is over in the same frame, and the outer coroutine and the
  // callback follow without a further wait.
  Step();
  EXPECT_EQ(
      Show("order"),
      R"({[1]="start",[2]="after a frame",[3]="nested",[4]="nested done",[5]="after nested",[6]="callback"})");
}

TEST_F(RoutineRunnerBindingsTest, AFailingCoroutineEndsWithoutTheCallback) {
  struct Case {
    const char* body;
    const char* logged;
  };
  // The first body raises an error after resuming from a wait; the second yields a number, which
  // is no valid wait.
  for (const Case& c : {Case{"coroutine.yield(); error('boom')", "boom"},
                        Case{"coroutine.yield(42)",
                             "a script routine yielded nil, a RoutineConfig.Wait or a coroutine "
                             "expected, got number"}}) {
    Run(std::string("order = {}; Runner:YieldAndCallback(coroutine.create(function() ") + c.body +
        " end), note('callback'))");
    // The error in the first case comes only after a one-frame wait, so at least one step is
    // needed before the log is checked.
    Step(2);
    EXPECT_EQ(Show("order"), "{}") << c.body;
    EXPECT_TRUE(Logged(LogLevel::Error, c.logged)) << c.body;
  }
  // A wrong argument in the call itself is raised as an error in the calling script, unlike a
  // wrong value yielded later, which is logged.
  EXPECT_EQ(
      Show("Runner:YieldAndCallback(print, note('x'))"),
      "error: test:1: bad argument #1 to 'RoutineRunner.YieldAndCallback' (nil, a RoutineConfig.Wait or a "
      "coroutine expected, got function)");
}

TEST_F(RoutineRunnerBindingsTest, DisposeStopsTheScriptsRoutines) {
  // The wait of 0.01 s would end in the first frame stepped below, so an empty table shows that
  // Dispose stopped it.
  Run("Runner:YieldAndCallback(Wait(Kind.GameSeconds, 0.01), note('callback')); RoutineRunner.Dispose()");
  Step(3);
  EXPECT_EQ(Show("order"), "{}");
  // Scripts can read the fields of a wait, and its kind comes back as a number, with EndOfFrame as
  // 0.
  EXPECT_EQ(Show("{Wait(Kind.RealSeconds, 2).seconds, Wait(Kind.EndOfFrame).kind}"), "{[1]=2,[2]=0}");
}

}  // namespace
}  // namespace keel::test
