#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"

namespace {

using keel::test::ProcessRun;
using Modules = std::map<std::string, std::string>;

// True when every expected fragment shows on a line of its own, in this order.
bool LinesInOrder(const std::string& out, const std::vector<std::string>& expected) {
  std::istringstream lines(out);
  std::size_t next = 0;
  for (std::string line; next < expected.size() && std::getline(lines, line);) {
    if (line.find(expected[next]) != std::string::npos) ++next;
  }
  return next == expected.size();
}

class KeelLuaTest : public ::testing::Test {
 protected:
  // A pack built by keel-tool from a folder of modules.
  std::string BuildPack(const std::string& folder, const std::string& flag) const {
    const std::string pack = dir / "lua.res";
    const ProcessRun build =
        keel::test::RunKeelTool(dir.Path(), {"pack", "build", "--flag", flag, "--out", pack, folder});
    EXPECT_EQ(build.exitCode, 0) << build.err;
    return pack;
  }
  std::string BuildPack(const Modules& modules) const {
    for (const auto& [name, source] : modules) dir.Write("modules/" + name + ".lua", source);
    return BuildPack(dir / "modules", "N");
  }
  ProcessRun Keel(std::vector<std::string> args) const {
    args.insert(args.begin(), "lua");
    return keel::test::RunKeel(dir.Path(), args);
  }

  keel::test::TempDir dir;
};

TEST_F(KeelLuaTest, RunsTheSamplePackUntilItsScriptsQuit) {
  const ProcessRun run = Keel({BuildPack(KEEL_SAMPLE_SCRIPTS_DIR, "Y"), "--data", dir / "data"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(LinesInOrder(
      run.out,
      {"[info] FixHost: no replacements to install", "[info] main: hello from the sample",
       "[info] main: tick 1", "[info] main: tick 2", "[info] main: tick 3", "[info] main: done, quitting",
       "[info] keel lua: the scripts quit after", "[info] main: disposed"}))
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "preferences.db"));
}

struct RunCase {
  const char* name;
  Modules modules;
  std::vector<std::string> options;
  int exitCode;
  std::vector<std::string> lines;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class KeelLuaRunTest : public KeelLuaTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(KeelLuaRunTest, ExitsAndLogsAsTheScriptsDecide) {
  const RunCase& c = GetParam();
  std::vector<std::string> args = {BuildPack(c.modules)};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ProcessRun run = Keel(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
  EXPECT_TRUE(LinesInOrder(run.out, c.lines)) << run.out;
}

const std::string kFixHost = "";

INSTANTIATE_TEST_SUITE_P(
    Packs, KeelLuaRunTest,
    ::testing::Values(RunCase{"StopsAfterTheFrameLimit",
                              {{"FixHost/FixHost", kFixHost}, {"main", "main = {}"}},
                              {"--frames", "3"},
                              0,
                              {"[info] keel lua: 3 frames ran without a quit"}},
                      RunCase{"QuitsBeforeTheFirstFrame",
                              {{"FixHost/FixHost", kFixHost},
                               {"main", "main = {LuaStart = function() engine.Application.Quit() end}"}},
                              {},
                              0,
                              {"[info] keel lua: the scripts quit after 0 frames"}},
                      RunCase{"MainDoesNotLoad",
                              {{"FixHost/FixHost", kFixHost}, {"main", "main = {"}},
                              {},
                              1,
                              {"[error] keel lua: Init failed: error loading module 'main'"}},
                      RunCase{"LuaStartRaises",
                              {{"FixHost/FixHost", kFixHost},
                               {"main", "main = {LuaStart = function() error('start broke') end}"}},
                              {},
                              1,
                              {"[error] keel lua: Start failed: main:1: start broke", "stack traceback:"}},
                      RunCase{"MainDisposeRaises",
                              {{"FixHost/FixHost", kFixHost},
                               {"main", "main = {Dispose = function() error('stuck') end}"}},
                              {"--frames", "1"},
                              1,
                              {"[info] keel lua: 1 frames ran without a quit",
                               "[error] keel lua: Dispose failed: main:1: stuck"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeelLuaTest, SavesAScreenshotOfTheChosenFrame) {
  const std::string pack = BuildPack({{"FixHost/FixHost", kFixHost}, {"main", "main = {}"}});
  const std::string png = dir / "shot.png";
  const ProcessRun run = Keel({pack, "--frames", "5", "--screenshot", png, "--at-frame", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(LinesInOrder(run.out, {"[info] screenshot: frame 2 saved to " + png, "5 frames ran"}))
      << run.out;
  std::ifstream in(png, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The width and height fields of the header: the default screen, 1280 x 720.
  EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 1280);
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 720);
}

TEST_F(KeelLuaTest, ScreenshotsTheLastFrameWhenTheRunEndsEarlyAndFailsOnAnUnwritableFile) {
  const std::string pack = BuildPack({{"FixHost/FixHost", kFixHost}, {"main", "main = {}"}});
  const ProcessRun early =
      Keel({pack, "--frames", "1", "--screenshot", dir / "early.png", "--at-frame", "9"});
  EXPECT_EQ(early.exitCode, 0) << early.out;
  EXPECT_TRUE(LinesInOrder(early.out, {"[warning] keel lua: the run ended after 1 frames, before frame 9",
                                       "[info] screenshot: frame 1 saved to"}))
      << early.out;
  const ProcessRun unwritable = Keel({pack, "--frames", "1", "--screenshot", dir / "no/such/dir.png"});
  EXPECT_EQ(unwritable.exitCode, 1) << unwritable.out;
  EXPECT_TRUE(LinesInOrder(unwritable.out, {"[error] screenshot: cannot write"})) << unwritable.out;
}

TEST_F(KeelLuaTest, FailsOnAPackItCannotRead) {
  for (const std::string& pack : {dir / "missing.res", dir.Write("empty.res", "").string()}) {
    const ProcessRun run = Keel({pack});
    EXPECT_EQ(run.exitCode, 1) << pack;
    EXPECT_TRUE(LinesInOrder(run.out, {"[error] GameLua: InputBytes: the script pack could not be read"}))
        << run.out;
  }
}

TEST_F(KeelLuaTest, RefusesAWrongCommandLine) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"a.res", "b.res"},
                                             {"a.res", "--frames"},
                                             {"a.res", "--frames", "many"},
                                             {"a.res", "--fast"},
                                             {"a.res", "--at-frame", "2"},
                                             {"a.res", "--screenshot", "x.png", "--at-frame", "0"}}) {
    const ProcessRun run = Keel(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("usage: keel lua PACK"), std::string::npos) << run.err;
  }
}

}  // namespace
