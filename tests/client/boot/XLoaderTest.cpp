// The review start: from the driver's scene to main.LuaStart through the review scene and pack, on
// HostRunner while the driver's own scene goes; and where it stops when a step cannot go on.

#include "client/boot/XLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "GameStartFixture.h"
#include "client/lua/GameLua.h"
#include "engine/Node.h"

namespace keel::test {
namespace {

constexpr const char* kReviewScene = R"({"roots": [{"name": "ReviewRoot"}]})";

Modules ReviewScripts(const std::string& luaStart = "trace[#trace + 1] = 'LuaStart'") {
  return {{"FixHost/FixHost", "trace = {'FixHost'}"},
          {"main", "trace[#trace + 1] = 'main' main = {} function main.LuaStart() " + luaStart + " end"}};
}

// The scene at build index 2 with its driver, the review scene and the review pack in the package.
class XLoaderTest : public GameStartTest {
 protected:
  XLoaderTest() {
    GameConst::IsAudit = true;
    GameConst::useXresInConfig = true;
    world().App().Facts().multiTouchEnabled = true;
  }
  void BuildReviewContent() {
    bundles.Build("x_res/scenes/x_main", {{"x_main", "Scene", kReviewScene, ""}});
    bundles.Manifest();
  }
  void StartDriver() {
    driver = &world().CreateNode("XLoader");
    driver->AddComponent<XLoader>();
  }

  engine::Node* driver = nullptr;
};

TEST_F(XLoaderTest, LoadsTheReviewSceneAndPackAndStartsTheScriptsAtOnce) {
  BuildReviewContent();
  WritePack("x_res/lua_x.res", ReviewScripts());
  StartDriver();
  ASSERT_TRUE(StepUntil([&] { return ScriptTrace().size() == 3; }, 200)) << LogText();
  EXPECT_EQ(ScriptTrace(), (std::vector<std::string>{"FixHost", "main", "LuaStart"}));
  EXPECT_FALSE(world().App().Facts().multiTouchEnabled);
  EXPECT_NE(world().FindNode("ReviewRoot"), nullptr);
  EXPECT_EQ(world().FindNode("XLoader"), nullptr);  // its scene made way for the review scene
  EXPECT_TRUE(BundleMananger::Instance().IsInited());
  // No table packs, warm-up or disk check.
  EXPECT_EQ(tracked, (std::vector<std::string>{"init_load_lua_inner", "init_load_lua"}));
  EXPECT_TRUE(diskChecks.empty());
  EXPECT_EQ(ErrorCount(), 0u) << LogText();
}

struct StopCase {
  const char* name;
  bool withScene;
  bool withPack;
  const char* luaStart;
  const char* logged;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class XLoaderStops : public XLoaderTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(XLoaderStops, ALostStepIsLoggedAndTheScriptsDoNotStart) {
  const StopCase& c = GetParam();
  if (c.withScene) {
    BuildReviewContent();
  } else {
    bundles.Manifest();
  }
  if (c.withPack) WritePack("x_res/lua_x.res", ReviewScripts(c.luaStart));
  StartDriver();
  Step(60);
  EXPECT_TRUE(Logged(base::LogLevel::Error, c.logged)) << LogText();
  const std::vector<std::string> trace = ScriptTrace();
  EXPECT_TRUE(std::find(trace.begin(), trace.end(), "LuaStart") == trace.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XLoaderStops,
    ::testing::Values(StopCase{"NoReviewScene", false, true, "trace[#trace + 1] = 'LuaStart'",
                               "the review start stops: the scene x_main of x_res/scenes was not loaded"},
                      StopCase{
                          "NoReviewPack", true, false, "",
                          "the review start stops: without the Lua pack the scene x_main has no scripts"},
                      StopCase{"LuaStartFails", true, true, "error('no start')", "main.LuaStart failed"}),
    PrintedCaseName{});

}  // namespace
}  // namespace keel::test
