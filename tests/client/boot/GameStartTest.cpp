/*
 * Runs the game start from GameLogic::GameStart to main.LuaStart, and through the points where it
 * has to stop. The successful chain waits for the background updater, loads the main scene, then
 * the Lua pack, then the table packs behind the loading screen, and finally calls the scripts.
 * Each test prepares content through the fixture, steps frames and compares the stage log, the
 * analytics events and the Lua trace. Some tests call GameLogic::LodaTable directly to reach the
 * table stage without the steps before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameStartFixture.h"
#include "client/boot/UILuaLoading.h"
#include "client/lua/GameLua.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRegistry.h"
#include "script/HotfixRegistry.h"

namespace keel::test {
namespace {

using Trace = std::vector<std::string>;

// The order shows who ran first, "finished=true" that the loading screen was done before LuaStart,
// and "ash" that the table pack could be required by then.
const Trace kStartedTrace{"FixHost", "main", "LuaStart finished=true hero=ash"};

struct PackCase {
  const char* name;
  bool review;
  bool downloaded;  // the pack lies in the data folder: the version list marks it downloaded
  const char* file;
  // The analytics event expected before "init_load_lua"; it tells a packaged pack from a
  // downloaded one.
  const char* whereEvent;
};

void PrintTo(const PackCase& c, std::ostream* os) {
  *os << c.name;
}

class GameStartChainTest : public GameStartTest, public testing::WithParamInterface<PackCase> {};

TEST_P(GameStartChainTest, RunsFromTheBackgroundUpdaterToLuaStartInOrder) {
  const PackCase& c = GetParam();
  GameConst::IsAudit = c.review;
  // The review case needs this flag as well as IsAudit before the start picks its pack,
  // x_res/lua_x.res.
  GameConst::useXresInConfig = c.review;
  if (c.downloaded) {
    // The list names the pack without its extension and marks it as downloaded, which sends the
    // start to the data folder.
    VersionChecker::Hotfix0_GetFileList.Fill([](VersionChecker*) {
      auto lua = std::make_shared<UpdateFileInfo>();
      lua->key = "res/lua";
      lua->downloadDone = true;
      return VersionChecker::FileList{{lua->key, lua}};
    });
  }
  BuildContent();
  WriteGamePacks();
  // The usual pack goes first, so only the file of this case can supply the scripts. The packaged
  // case writes the same path again.
  std::filesystem::remove(package.Path() / "res/lua.res");
  WritePack(c.file, TracingScripts(), false, c.downloaded);

  GameLogic::GameStart();
  // Ten frames without a release: the start has run its first lines, such as switching multi-touch
  // off, but neither the bundles nor the scene may be touched yet.
  Step(10);
  EXPECT_FALSE(world().App().Facts().multiTouchEnabled);
  EXPECT_FALSE(BundleMananger::Instance().IsInited()) << "it waits for the background updater";
  EXPECT_EQ(world().SceneLoader().FindLoaded("main"), nullptr);

  ReleaseBackgroundUpdater();
  ASSERT_TRUE(StepUntil([&] { return ScriptsStarted(); }, 200)) << LogText();
  EXPECT_EQ(ScriptTrace(), kStartedTrace)
      << "the tables were loaded behind the finished screen before LuaStart";
  EXPECT_EQ(&world().ActiveScene(), world().SceneLoader().FindLoaded("main"));
  EXPECT_EQ(tracked, (Trace{c.whereEvent, "init_load_lua"}));
  EXPECT_TRUE(diskChecks.empty()) << "nothing is left to download";
  EXPECT_EQ(stages.lines, (Trace{"enter game start", "enter Lua pack", "enter table packs",
                                 "enter main.LuaStart", "scripts started"}));

  engine::AssetBundle* shaders = world().Bundles().FindOpen("res/shader.res");
  ASSERT_NE(shaders, nullptr);
  // Exactly one warm-up: the start has to use the collection, and must not do so twice.
  EXPECT_EQ(shaders->LoadAsset<engine::ShaderVariantCollection>("NewShaderVariants")->WarmUpCount(), 1);
  // The trace is complete as soon as LuaStart returns; the loading screen needs one more frame to
  // disappear.
  Step();
  EXPECT_EQ(UILuaLoading::Instance(), nullptr) << "the loading screen goes once the scripts run";
  EXPECT_EQ(world().FindNode("Loading"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, GameStartChainTest,
    testing::Values(PackCase{"Packaged", false, false, "res/lua.res", "init_load_lua_inner"},
                    PackCase{"Downloaded", false, true, "res/lua.res", "init_load_lua_outer"},
                    PackCase{"Review", true, false, "x_res/lua_x.res", "init_load_lua_inner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStartTest, AnUnreadableLuaPackStopsTheStartWithTheMainSceneWithoutScripts) {
  BuildContent();
  WriteGamePacks();
  std::filesystem::remove(package.Path() / "res/lua.res");
  ReleaseBackgroundUpdater();
  GameLogic::GameStart();
  // A stopped start gives no signal to wait for in the world, so a fixed number of frames stands
  // for "long enough".
  Step(60);
  EXPECT_NE(world().SceneLoader().FindLoaded("main"), nullptr);
  EXPECT_EQ(GameLua::Instance().GetLuaEnv(), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/lua.res"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameStart stops: without the Lua pack"));
  // The main scene was loaded before the pack was tried, so its loading screen is there, with its
  // root still inactive.
  ASSERT_NE(UILuaLoading::Instance(), nullptr);
  EXPECT_FALSE(UILuaLoading::Instance()->UIRoot->ActiveSelf()) << "the tables are never loaded";
  EXPECT_EQ(tracked, Trace{"init_load_lua_inner"});
  EXPECT_EQ(stages.lines, (Trace{"enter game start", "enter Lua pack",
                                 "stop Lua pack: res/lua.res: the Lua pack cannot be read"}));
}

TEST_F(GameStartTest, AMissingMainSceneStopsTheStartBeforeTheScripts) {
  // Without the scene's bundle the manifest does not list it either. The start gives up before it
  // looks for a Lua pack, which is why no analytics event is recorded.
  BuildContent(false);
  WriteGamePacks();
  ReleaseBackgroundUpdater();
  GameLogic::GameStart();
  Step(60);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameStart stops: the scene main of res/scenes was not loaded"));
  EXPECT_EQ(GameLua::Instance().GetLuaEnv(), nullptr);
  EXPECT_TRUE(tracked.empty());
  EXPECT_EQ(stages.lines,
            (Trace{"enter game start", "stop game start: res/scenes: the scene main was not loaded"}));
}

TEST_F(GameStartTest, WithoutALoadingScreenTheTablesAreNotLoadedAndTheScriptsNotStarted) {
  // No main scene was loaded, so there is no loading screen to find.
  GameLogic::LodaTable();
  Step(2);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "LodaTable stops: there is no UILuaLoading in the main scene"));
  EXPECT_EQ(stages.lines, (Trace{"enter table packs",
                                 "stop table packs: res/scenes/main: the main scene has no UILuaLoading"}));
}

TEST_F(GameStartTest, WithoutAGameLogicTheStartIsLoggedAndNothingRuns) {
  // Both entry points are static and look for the GameLogic themselves. With none left they log
  // and return at once, so no frame has to be stepped. The fixture's pointer must not be used
  // after this.
  world().DestroyImmediate(logic->GetNode());
  GameLogic::GameStart();
  GameLogic::LodaTable();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameStart: there is no GameLogic"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "LodaTable: there is no GameLogic"));
}

TEST_F(GameStartTest, AHotFixOfGameStartRunsInsteadOfTheStart) {
  // Scripts reach the hook by this class and field name, so renaming either breaks existing
  // hot-fixes.
  EXPECT_EQ(script::HotfixRegistry::Instance().Find("GameLogic", "__Hotfix0_GameStart"),
            &GameLogic::Hotfix0_GameStart);
  int replacements = 0;
  GameLogic::Hotfix0_GameStart.Fill([&replacements] { ++replacements; });
  GameLogic::GameStart();
  Step(3);
  EXPECT_EQ(replacements, 1);
  EXPECT_TRUE(world().App().Facts().multiTouchEnabled) << "the start's own body never ran";
}

// What the background updater still owes, in kilobytes, and the megabytes the disk check hears.
struct DiskCase {
  const char* name;
  // Converted by 1024 and rounded to two decimals, ties to even: 128 / 1024 = 0.125 gives 0.12,
  // 384 / 1024 = 0.375 gives 0.38, and 1000 / 1024 = 0.9766 gives 0.98.
  std::uint64_t owedKilobytes;
  // An empty list means that the check is not called at all. One kilobyte still calls it, although
  // the amount rounds to 0.0.
  std::vector<double> checks;
};

void PrintTo(const DiskCase& c, std::ostream* os) {
  *os << c.name;
}

class DiskCheckTest : public GameStartTest, public testing::WithParamInterface<DiskCase> {};

TEST_P(DiskCheckTest, TheStartChecksTheDiskOnlyForWhatIsStillOwed) {
  // With table bundles off, LodaTable gets through without table packs and without the loading
  // screen that this world lacks.
  GameConst::IsUseLuaTableBundle = false;
  GameConst::IsUseBundle = false;
  GameLua& host = GameLua::Instance();
  // The scripts have to be handed over before Init. The two modules hold the least a start needs:
  // an empty FixHost and a main with a LuaStart.
  ASSERT_TRUE(host.InputBytes(
      PackOf({{"FixHost/FixHost", ""}, {"main", "main = {LuaStart = function() end}"}}), true));
  host.Init();
  VersionSilent::Hotfix0_GetTotalDownloadSize.Fill(
      [owed = GetParam().owedKilobytes](VersionSilent*) { return owed; });

  GameLogic::LodaTable();
  Step(2);
  EXPECT_EQ(diskChecks, GetParam().checks);
}

INSTANTIATE_TEST_SUITE_P(Owed, DiskCheckTest,
                         testing::Values(DiskCase{"Nothing", 0, {}}, DiskCase{"OneKilobyte", 1, {0.0}},
                                         DiskCase{"TieRoundsDownToEven", 128, {0.12}},
                                         DiskCase{"TieRoundsUpToEven", 384, {0.38}},
                                         DiskCase{"RoundsToTwoDecimals", 1000, {0.98}},
                                         DiskCase{"WholeAndHalf", 1536, {1.5}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace keel::test
