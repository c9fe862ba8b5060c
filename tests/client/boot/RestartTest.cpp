/*
 * Runs GameLogic::ReGameStart and checks in which frame each teardown call, the closing of the
 * scripts and the loading of the update scene take place. The fixture fills the hot-fix slots with
 * recorders that append to a map under the current frame number, and StepFrames advances that
 * number with the world. The parameterized test compares the whole map and also checks that
 * timers, tweens and running routines have stopped. The last test holds back the signal that the
 * local list is read, to show that the scene load waits for it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameStartFixture.h"
#include "client/boot/Main.h"
#include "client/core/HostRunner.h"
#include "client/core/RoutineRunner.h"
#include "client/lua/GameLua.h"
#include "client/media/MovieUtil.h"
#include "client/media/SoundManager.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/GameNet.h"
#include "client/net/Tavrik.h"
#include "client/resources/LoadPools.h"
#include "client/ui/TipsCom.h"
#include "client/ui/UIComUtil.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TimerService.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

// Frame -> the calls made in it, frame 0 being the call of ReGameStart itself.
using CallsByFrame = std::map<int, std::vector<std::string>>;

// A routine that runs until it is stopped, counting the frames it saw.
engine::Routine CountFrames(std::shared_ptr<int> frames) {
  // The loop has no end of its own, so a count that stays the same over later steps means the
  // routine was stopped.
  for (;;) {
    ++*frames;
    co_await engine::NextFrame();
  }
}

// Everything the restart meets: the network client, the SDK front, the loader pools, the toasts and wait
// overlays, the scripts' routine host, a running game's Lua state and, unless the scene has none, Main;
// the update scene at build index 1. The calls the restart makes are recorded through their hot-fix slots.
class RestartTest : public GameStartTest {
 protected:
  RestartTest() {
    // Added first, so that the update scene takes build index 1.
    world().SceneLoader().AddToBuild("launch", Empty("launch"));
    world().SceneLoader().AddToBuild("update", Empty("update"));
    world().CreateNode("GameNet").AddComponent<GameNet>();
    world().CreateNode("Tavrik").AddComponent<Tavrik>();
    world().CreateNode("LoadPools").AddComponent<LoadPools>();
    world().CreateNode("RoutineRunner").AddComponent<RoutineRunner>();
    Record();
    // A Lua state has to be open beforehand, since StepFrames notes "scripts closed" only on the
    // change from a state to none.
    GameLua& host = GameLua::Instance();
    EXPECT_TRUE(host.InputBytes(PackOf({{"FixHost/FixHost", ""}, {"main", "main = {}"}}), true));
    host.Init();
  }
  // The recorders refer to this test, which goes before the bases that dispose what it recorded.
  ~RestartTest() override { script::HotfixRegistry::Instance().ClearAll(); }

  static std::shared_ptr<const engine::Template> Empty(const std::string& name) {
    return std::make_shared<engine::Template>(
        name, [](engine::World&, engine::Node&) { return std::vector<engine::Node*>{}; });
  }

  // The counter is 0 until StepFrames first raises it, so calls made directly by ReGameStart are
  // filed under frame 0.
  void Called(const std::string& call) { calls[frame].push_back(call); }

  // A filled slot takes the method's place, so these tests check the order, frame and arguments of
  // the calls, not what the methods themselves do.
  void Record() {
    AnalyticsTools::Hotfix0_Track.Fill(
        [this](AnalyticsTools*, const std::string& name) { Called("track " + name); });
    // The flag is part of the recorded text because a restart calls this twice: with true in frame
    // 0 and with false in frame 3.
    GameNet::Hotfix0_AbortAll.Fill([this](GameNet*, bool abort) {
      Called(abort ? "GameNet.AbortAll(true)" : "GameNet.AbortAll(false)");
    });
    GameNet::Hotfix0_Dispose.Fill([this](GameNet*) { Called("GameNet.Dispose"); });
    SoundManager::Hotfix0_Dispose.Fill([this](SoundManager*) { Called("SoundManager.Dispose"); });
    TipsCom::Hotfix0_Dispose.Fill([this] { Called("TipsCom.Dispose"); });
    UIComUtil::Hotfix0_Clear.Fill([this] { Called("UIComUtil.Clear"); });
    Tavrik::Hotfix0_Dispose.Fill([this](Tavrik*) { Called("Tavrik.Dispose"); });
    VersionSilent::Hotfix0_Dispose.Fill([this](VersionSilent*) { Called("VersionSilent.Dispose"); });
    MovieUtil::Hotfix0_Dispose.Fill([this](MovieUtil*) { Called("MovieUtil.Dispose"); });
    LoadPools::Hotfix0_Dispose.Fill([this](LoadPools*) { Called("LoadPools.Dispose"); });
    BundleMananger::Hotfix0_Dispose.Fill([this](BundleMananger*, bool unloadAll) {
      Called(unloadAll ? "BundleMananger.Dispose(true)" : "BundleMananger.Dispose(false)");
    });
    // Reports the list as read at once by setting the flag that the IsInited slot below returns.
    // The delegate it is given is not called.
    VersionChecker::Hotfix0_Init.Fill([this](VersionChecker*, DelegateBool) {
      Called("VersionChecker.Init");
      listRead = true;
    });
    VersionChecker::Hotfix0_get_IsInited.Fill([this](VersionChecker*) { return listRead; });
  }

  // Steps frame after frame, noting when the scripts close and when the update scene is there.
  void StepFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // Raised before the step, so what happens inside the first step is filed under 1 and not
      // mixed with frame 0.
      ++frame;
      // These two events are noticed by comparing the state before and after the step. Their
      // entries therefore come after the calls recorded in the same frame, whatever the order
      // within it was.
      const bool hadScripts = GameLua::Instance().GetLuaEnv() != nullptr;
      const bool hadScene = world().SceneLoader().FindLoaded("update") != nullptr;
      Step();
      if (hadScripts && GameLua::Instance().GetLuaEnv() == nullptr) Called("scripts closed");
      if (!hadScene && world().SceneLoader().FindLoaded("update") != nullptr) Called("update scene loaded");
    }
  }

  CallsByFrame calls;
  int frame = 0;
  bool listRead = false;
};

struct RestartCase {
  const char* name;
  // Adds the three reinit_ events expected in frame 5; game_restart_begin is expected whether this
  // is set or not.
  bool isTrack;
  bool withMain;  // the review scene has no Main
  bool withSound;
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << c.name;
}

class RestartFramesTest : public RestartTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartFramesTest, TearsDownInFourFramesAndLoadsTheUpdateScene) {
  const RestartCase& c = GetParam();
  // Without a Main in the scene this stays 0, and the later comparison of the counts holds by
  // itself.
  auto mainFrames = std::make_shared<int>(0);
  if (c.withMain) {
    Main* main = world().CreateNode("Main").AddComponent<Main>();
    main->StartRoutine(CountFrames(mainFrames));
  }
  if (c.withSound) world().CreateNode("SoundManager").AddComponent<SoundManager>();
  auto hostFrames = std::make_shared<int>(0);
  HostRunner::Instance()->StartRoutine(CountFrames(hostFrames));
  auto runnerFrames = std::make_shared<int>(0);
  RoutineRunner::Instance()->StartRoutine(CountFrames(runnerFrames));
  // Any value other than 1 would do, so that the reset is visible.
  world().SetTimeScale(0.5);
  // The timer and the tween are given 5, far more than the single step before the restart uses up.
  // An inactive handle then means it was cancelled, not that it ran out.
  const engine::TimerHandle timer = world().Timers().Add(5, [] {});
  const engine::TweenHandle tween =
      engine::Tweens::Move(world().CreateNode("Moving").GetTransform(), engine::Vector3{1, 0, 0}, 5);
  Step();

  GameLogic::ReGameStart(c.isTrack);
  // Read before any frame passes: the time scale, timers and tweens are dealt with inside the call
  // itself.
  EXPECT_EQ(world().GetTime().timeScale, 1);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_FALSE(tween.IsActive());
  // Taken after the call, so a routine that sees even one more frame makes the comparisons below
  // fail.
  const int mainSeen = *mainFrames, hostSeen = *hostFrames, runnerSeen = *runnerFrames;
  // The last expected entry is in frame 5; three more frames let a late or repeated call show up.
  StepFrames(8);
  EXPECT_EQ(*mainFrames, mainSeen) << "Main's routines stop in the first frame";
  EXPECT_EQ(*hostFrames, hostSeen);
  EXPECT_EQ(*runnerFrames, runnerSeen);

  CallsByFrame expected{
      {0,
       {"track game_restart_begin", "GameNet.AbortAll(true)", "TipsCom.Dispose", "UIComUtil.Clear",
        "Tavrik.Dispose", "VersionSilent.Dispose", "GameNet.Dispose"}},
      {1, {"scripts closed"}},
      {2, {"MovieUtil.Dispose", "LoadPools.Dispose", "BundleMananger.Dispose(false)"}},
      {3, {"GameNet.AbortAll(false)", "VersionChecker.Init"}},
      {4, {"update scene loaded"}},
  };
  // Index 2 places it after GameNet.AbortAll(true) and before TipsCom.Dispose.
  if (c.withSound) expected[0].insert(expected[0].begin() + 2, "SoundManager.Dispose");
  if (c.isTrack)
    expected[5] = {"track reinit_kill_instances", "track reinit_unload_assets", "track reinit_gc"};
  // A missing call, an extra one, a different order within a frame or a shift to another frame all
  // make the maps differ.
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(&world().ActiveScene(), world().SceneLoader().FindLoaded("update"));
  EXPECT_EQ(GameLogic::Instance(), logic) << "GameLogic is kept across the scene load";
}

INSTANTIATE_TEST_SUITE_P(Restarts, RestartFramesTest,
                         testing::Values(RestartCase{"Tracked", true, true, true},
                                         RestartCase{"Untracked", false, true, true},
                                         RestartCase{"ReviewSceneWithoutMain", true, false, true},
                                         RestartCase{"SceneWithoutSoundManager", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestartTest, TheUpdateSceneLoadsOnlyOnceTheLocalListIsRead) {
  // Replaces the fixture's recorder with one that leaves listRead false, so IsInited keeps
  // answering false until the test sets the flag.
  VersionChecker::Hotfix0_Init.Fill([this](VersionChecker*, DelegateBool) { Called("VersionChecker.Init"); });
  GameLogic::ReGameStart(false);
  // With the list read at once the scene is there in frame 4, so ten frames without it show that
  // the restart is waiting.
  StepFrames(10);
  EXPECT_EQ(world().SceneLoader().FindLoaded("update"), nullptr);
  listRead = true;
  StepFrames(3);
  EXPECT_NE(world().SceneLoader().FindLoaded("update"), nullptr);
}

}  // namespace
}  // namespace keel::test
