// The main scene's event relay: each application event and where it goes, the back key's one frame, the
// switches cleared at start, the instance's life, shutdown (also when the scripts' Dispose fails) and
// the scripts' reach into it.

#include "client/boot/Main.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ScriptHost.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/Tavrik.h"
#include "client/net/TavrikSDKBase.h"
#include "client/net/sdk/AnalyticsSdk.h"
#include "client/net/sdk/headless/AnalyticsSdkRecorder.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

// The scripts' side: every host event they hear lands in `events`.
constexpr const char* kMainModule = R"lua(
  main = {}
  events = {}
  function main.LuaStart() end
  function main.Dispose() Util.LogError('main.Dispose ran') end
  function main.OnHostEvent_ApplicationPause(paused) events[#events + 1] = 'script pause ' .. tostring(paused) end
  function main.OnHostEvent_LowMem() events[#events + 1] = 'script low memory' end
)lua";

// Installed as Tavrik::SDKPlugin, it counts the quit requests; Heard turns each one into an "sdk
// quit" entry.
class QuitRecorder : public TavrikSDKBase {
 public:
  void ApplicationQuit() override { ++quits; }
  int quits = 0;
};

class MainTest : public ScriptHostTest {
 protected:
  // The scripts, the SDK front and the analytics recorder are in place before Main is added, so
  // whatever Main reaches while waking or starting is already there. The closing Step runs its
  // start before a test raises any event.
  MainTest() {
    OpenState({{"main", kMainModule}});
    GameLua::Instance().Start();
    Tavrik::SDKPlugin = sdk;
    world().CreateNode("Tavrik").AddComponent<Tavrik>();
    sdk::AnalyticsSdk::SetCurrent(&analytics);
    AnalyticsTools::clear();
    AnalyticsTools::isInited = true;
    node = &world().CreateNode("Main");
    main = node->AddComponent<Main>();
    Step();  // started
  }
  // The plugin, the current analytics SDK and the inited flag are static and outlive the test. The
  // recorder is a member of this fixture, so its address must not stay registered after it is
  // gone.
  ~MainTest() override {
    Tavrik::SDKPlugin.reset();
    sdk::AnalyticsSdk::SetCurrent(nullptr);
    AnalyticsTools::clear();
    AnalyticsTools::isInited = analyticsInited;
  }

  // Where the events went: the SDK's quits, the analytics events and what the scripts heard.
  std::vector<std::string> Heard() {
    // Entries are grouped by source, not by time: quits, then analytics calls, then script events.
    // An expected list that mixes sources has to follow that order.
    std::vector<std::string> heard;
    for (int i = 0; i < sdk->quits; ++i) heard.push_back("sdk quit");
    for (const sdk::AnalyticsCall& call : analytics.Calls()) heard.push_back("track " + call.name);
    for (const std::string& event : Events()) heard.push_back(event);
    return heard;
  }

  std::shared_ptr<QuitRecorder> sdk = std::make_shared<QuitRecorder>();
  sdk::AnalyticsSdkRecorder analytics;
  // This initializer runs before the constructor body forces the flag to true, so it holds the
  // value the destructor puts back.
  bool analyticsInited = AnalyticsTools::isInited;
  engine::Node* node = nullptr;
  Main* main = nullptr;
};

struct RelayCase {
  const char* name;
  std::function<void(engine::Application&)> raise;
  std::vector<std::string> heard;
};

void PrintTo(const RelayCase& c, std::ostream* os) {
  *os << c.name;
}

class MainRelays : public MainTest, public ::testing::WithParamInterface<RelayCase> {};

TEST_P(MainRelays, EachEventReachesItsListenerOnce) {
  GetParam().raise(world().App());
  // Three frames give an event that is wrongly delivered again the chance to show up. A back key
  // still seen as pressed in the second frame would add another "sdk quit".
  Step(3);
  // All three destinations are in the list, so an event that also leaked to a second listener
  // fails here too.
  EXPECT_EQ(Heard(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Events, MainRelays,
    ::testing::Values(
        RelayCase{"BackKey", [](engine::Application& app) { app.PressBackKey(); }, {"sdk quit"}},
        RelayCase{
            "FocusGained", [](engine::Application& app) { app.RaiseFocus(true); }, {"track init_getfocus"}},
        RelayCase{
            "FocusLost", [](engine::Application& app) { app.RaiseFocus(false); }, {"track init_losefocus"}},
        RelayCase{"Pause", [](engine::Application& app) { app.RaisePause(true); }, {"script pause true"}},
        RelayCase{"Resume", [](engine::Application& app) { app.RaisePause(false); }, {"script pause false"}},
        RelayCase{
            "LowMemory", [](engine::Application& app) { app.RaiseLowMemory(); }, {"script low memory"}}),
    PrintedCaseName{});

TEST_F(MainTest, StartClearsTheHudSwitchesButNotTheGameSpeedSwitch) {
  engine::Node& other = world().CreateNode("Main2");
  // The node is off while the component is added, which holds back the wake until the switches are
  // set. Activating it then wakes the component, and the next Step runs its start.
  other.SetActive(false);
  Main* second = other.AddComponent<Main>();
  // All three begin as true, so a false read later shows that the start cleared it, and a true
  // that it was left alone.
  second->ShowMpHp = second->ShowSkillTime = second->SetGameSpeed = true;
  other.SetActive(true);
  EXPECT_EQ(Main::Instance(), second);  // the last to wake
  Step();
  EXPECT_FALSE(second->ShowMpHp);
  EXPECT_FALSE(second->ShowSkillTime);
  EXPECT_TRUE(second->SetGameSpeed);
}

TEST_F(MainTest, ADestroyedMainIsNoInstanceAndHearsNothing) {
  EXPECT_EQ(Main::Instance(), main);
  world().Destroy(*node);
  // The step lets the destruction go through before the instance is read and further events are
  // raised.
  Step();
  EXPECT_EQ(Main::Instance(), nullptr);
  world().App().RaiseLowMemory();
  world().App().PressBackKey();
  Step();
  EXPECT_TRUE(Heard().empty());
}

TEST_F(MainTest, QuitDisposesTheScriptsAndPutsTheTimeScaleBack) {
  world().SetTimeScale(0);
  world().App().RaiseQuit();
  // The module's Dispose leaves its trace in the log, because the events table can no longer be
  // read once the Lua state is closed.
  EXPECT_TRUE(Logged(base::LogLevel::Error, "main.Dispose ran"));
  EXPECT_EQ(GameLua::Instance().GetLuaEnv(), nullptr);
  EXPECT_EQ(world().GetTime().timeScale, 1);
}

// The replacement is appended to the same module text, so when the chunk runs the second
// definition of main.Dispose overwrites the first.
TEST_F(MainTest, AFailingScriptDisposeStillClosesTheStateAndPutsTheTimeScaleBack) {
  // main.Dispose is taken when the scripts start.
  OpenState({{"main", std::string(kMainModule) + " function main.Dispose() error('dispose broke') end"}});
  GameLua::Instance().Start();
  world().SetTimeScale(0.5);
  world().App().RaiseQuit();
  // Both the host's own line and the script's error text have to be logged, and the failure may
  // not skip the two steps checked after them.
  EXPECT_TRUE(Logged(base::LogLevel::Error, "OnApplicationQuit: main.Dispose failed"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "dispose broke"));
  EXPECT_EQ(GameLua::Instance().GetLuaEnv(), nullptr);
  EXPECT_EQ(world().GetTime().timeScale, 1);
}

TEST_F(MainTest, ScriptsReadReplaceAndHotfixIt) {
  // The replacement runs instead of the C++ handler: the final list has "fixed pause true on Main"
  // but no "script pause true", which the original handler would have caused.
  lua().DoString(R"lua(
    local main = Main.Instance
    events[#events + 1] = 'instance ' .. main.node.name
    hotfix.set('Main', '__Hotfix0_OnApplicationPause', function(self, paused)
      events[#events + 1] = 'fixed pause ' .. tostring(paused) .. ' on ' .. self.node.name
    end)
  )lua",
                 "=test");
  world().App().RaisePause(true);
  // Assigning nil from Lua clears the C++ instance although the node and its component still
  // exist.
  lua().DoString("Main.Instance = nil", "=test");
  EXPECT_EQ(Main::Instance(), nullptr);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"instance Main", "fixed pause true on Main"}));
}

}  // namespace
}  // namespace keel::test
