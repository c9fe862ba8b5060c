/*
 * Runs the `keel lua` host as a separate process and judges it from outside: by its exit code, its
 * standard output and error, and the files it leaves. The fixture writes Lua modules into a
 * temporary folder and has keel-tool pack them, so a fault in the pack builder shows up here too;
 * the pack's path then follows `lua` on the host's command line. A parameterised suite covers what
 * scripts can do to a run, from a quit to an endless loop. The tests around it cover screenshots,
 * unreadable packs, module lookup, temporary files and the command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RenderReference.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using keel::test::ProcessRun;
using Modules = std::map<std::string, std::string>;

// True when every expected fragment shows on a line of its own, in this order.
bool LinesInOrder(const std::string& out, const std::vector<std::string>& expected) {
  std::istringstream lines(out);
  std::size_t next = 0;
  // A line can use up one fragment at most, because `next` moves by one before another line is
  // read: for the fragments a and b, the single line "a b" gives false. The bound on `next` is
  // tested first, so expected[next] stays in range, and an empty list gives true whatever the
  // output.
  for (std::string line; next < expected.size() && std::getline(lines, line);) {
    if (line.find(expected[next]) != std::string::npos) ++next;
  }
  return next == expected.size();
}

// Owns the temporary folder that holds a test's modules, packs and output files. googletest makes
// a new fixture object for each test, which is why the helpers can use fixed file names.
class KeelLuaTest : public ::testing::Test {
 protected:
  // A pack built by keel-tool from a folder of modules.
  std::string BuildPack(const std::string& folder, const std::string& flag) const {
    // A second call in the same test writes to this same file, so the path returned by the first
    // call then leads to the newer pack.
    const std::string pack = dir / "lua.res";
    const ProcessRun build =
        keel::test::RunKeelTool(dir.Path(), {"pack", "build", "--flag", flag, "--out", pack, folder});
    // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a void
    // function. The path is returned even after a failed build.
    EXPECT_EQ(build.exitCode, 0) << build.err;
    return pack;
  }
  std::string BuildPack(const Modules& modules) const {
    // A name may hold slashes: "FixHost/FixHost" becomes modules/FixHost/FixHost.lua. Modules
    // written by an earlier call stay in the folder and go into the next pack as well.
    for (const auto& [name, source] : modules) dir.Write("modules/" + name + ".lua", source);
    return BuildPack(dir / "modules", "N");
  }
  // A pack whose main quits at once, with `more` modules, under no file layer.
  std::string BuildQuittingPackWithoutLayer(const Modules& more) const {
    dir.Write("bare/FixHost/FixHost.lua", "");
    // The quit in LuaStart ends the run without a frame limit and leaves the line "the scripts
    // quit after 0 frames". Tests look for that line to tell whether the scripts ran at all.
    dir.Write("bare/main.lua", "main = {LuaStart = function() engine.Application.Quit() end}");
    for (const auto& [name, source] : more) dir.Write("bare/" + name + ".lua", source);
    const std::string pack = dir / "bare.res";
    // With no layer around the records, a test can shorten the last record by shortening the file,
    // or wrap the pack in a layer under a key of its own.
    const ProcessRun build = keel::test::RunKeelTool(
        dir.Path(), {"pack", "build", "--layer", "none", "--out", pack, dir / "bare"});
    EXPECT_EQ(build.exitCode, 0) << build.err;
    return pack;
  }
  ProcessRun Keel(std::vector<std::string> args) const {
    // `args` is taken by value so that the command word can go in front; callers pass what follows
    // `lua`.
    args.insert(args.begin(), "lua");
    return keel::test::RunKeel(dir.Path(), args);
  }

  keel::test::TempDir dir;
};

TEST_F(KeelLuaTest, RunsTheSamplePackUntilItsScriptsQuit) {
  // --data names a folder that is still there after the run, so the preferences file can be looked
  // for at the end.
  const ProcessRun run = Keel({BuildPack(KEEL_SAMPLE_SCRIPTS_DIR, "Y"), "--data", dir / "data"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.err, "");
  // The order matters here: the sample says it is quitting, the host reports the quit, and main is
  // disposed after that report.
  EXPECT_TRUE(LinesInOrder(
      run.out,
      {"[info] FixHost: no replacements to install", "[info] main: hello from the sample",
       "[info] main: tick 1", "[info] main: tick 2", "[info] main: tick 3", "[info] main: done, quitting",
       "[info] keel lua: the scripts quit after", "[info] main: disposed"}))
      << run.out;
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "preferences.db"));
}

// Seeing is the test: the sample screen built by main.LuaStart in the main scene's layers, after frame 40
// (the bar full, the toast on its way up), against its reviewed reference.
TEST_F(KeelLuaTest, TheSampleScreenShowsInTheMainScenesLayers) {
  // The bundles lie beside the scripts folder: for /s/scripts the path is
  // /s/bundles/scenes/main.scene. The macro must not end in a slash, since parent_path() would
  // then take off just the slash.
  const std::filesystem::path scene =
      std::filesystem::path(KEEL_SAMPLE_SCRIPTS_DIR).parent_path() / "bundles" / "scenes" / "main.scene";
  const std::string shot = dir / "ui.png";
  const ProcessRun run = Keel({BuildPack(KEEL_SAMPLE_SCRIPTS_DIR, "Y"), "--scene", scene.string(),
                               "--screenshot", shot, "--at-frame", "40"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // A logged error fails the test even when the picture matches.
  EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
  std::ifstream in(shot, std::ios::binary);
  ASSERT_TRUE(in) << run.out;
  // The braces matter: with parentheses this line would declare a function instead of reading the
  // file.
  const base::Bytes png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const base::Result<platform::Image> image = platform::DecodePng(png);
  // A stop and not just a failure, because image.Value() below needs a decoded picture.
  ASSERT_TRUE(image.Ok()) << image.Error();
  keel::test::ExpectMatchesReference(
      image.Value(), std::filesystem::path(KEEL_TEST_DATA_DIR) / "render" / "sample_screen.png");
}

TEST_F(KeelLuaTest, ASceneFileThatGivesNoSceneEndsTheRunBeforeTheScripts) {
  // The file is JSON, but its node list is empty, so no scene comes out of it. The pack would quit
  // at once, so its quit line would be in the output had the scripts started; the last check
  // relies on that.
  dir.Write("broken.scene", "{\"nodes\": []}");
  const ProcessRun run = Keel({BuildQuittingPackWithoutLayer({}), "--scene", dir / "broken.scene"});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_TRUE(LinesInOrder(run.out, {"broken.scene"})) << run.out;
  EXPECT_EQ(run.out.find("the scripts quit"), std::string::npos) << run.out;
}

// One row of the table below: the modules to pack, the options after the pack's path, and the exit
// code and log fragments to expect. `name` becomes part of the test's name, so it must be unique
// in the table and hold nothing but letters, digits and underscores.
struct RunCase {
  const char* name;
  Modules modules;
  std::vector<std::string> options;
  int exitCode;
  std::vector<std::string> lines;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunCase; without it a failure would show the struct as raw bytes.
void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface and not TestWithParam, because KeelLuaTest already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class KeelLuaRunTest : public KeelLuaTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(KeelLuaRunTest, ExitsAndLogsAsTheScriptsDecide) {
  const RunCase& c = GetParam();
  std::vector<std::string> args = {BuildPack(c.modules)};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const ProcessRun run = Keel(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
  EXPECT_TRUE(LinesInOrder(run.out, c.lines)) << run.out;
  // Everything the host says goes to standard output; anything here is a crash report.
  EXPECT_EQ(run.err, "");
}

// Each row of the table packs this module beside main, so a change here reaches them together.
const std::string kFixHost = "";

// The exit code depends on where a script fails. A main that does not load, or an error in
// LuaStart or Dispose, gives 1 and a line that names the step: Init, Start or Dispose. An error in
// a timer, routine or component callback lets the frames go on, so "3 frames ran" still follows
// it, but the code ends as 1. Leftover listeners and a missing main.LuaStart keep the code at 0,
// and os.exit(3) gives 3. Rows whose main starts and neither quits nor exits carry --frames or
// --timeout to bound the run.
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
                               "[error] keel lua: Dispose failed: main:1: stuck"}},
                      RunCase{"AListenerIsStillRegisteredAtTheEnd",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function() Messenger.AddListener("
                                "Messenger.SCRIPT_MESSENGERTYPE.GAME_START, function() end) end}"}},
                              {"--frames", "1"},
                              0,
                              {"[info] keel lua: 1 frames ran without a quit"}},
                      RunCase{"APermanentListenerOutlivesCleanup",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "local E = Messenger.SCRIPT_MESSENGERTYPE\n"
                                "main = {LuaStart = function()\n"
                                "  Messenger.AddListener(E.GAME_START, function() end)\n"
                                "  Messenger.MarkAsPermanent(E.GAME_START)\n"
                                "  Messenger.Cleanup()\n"
                                "end}"}},
                              {"--frames", "1"},
                              0,
                              {"[info] keel lua: 1 frames ran without a quit"}},
                      RunCase{"OsExitEndsTheRunWithItsCode",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function() Messenger.AddListener("
                                "Messenger.SCRIPT_MESSENGERTYPE.GAME_START, function() end) "
                                "os.exit(3) end, Dispose = function() print('not reached') end}"}},
                              {},
                              3,
                              {"[info] keel lua: the scripts called os.exit(3)"}},
                      RunCase{"ATimerCallbackRaises",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function() "
                                "Util.DelayCallback(0.01, function() error('timer broke') end, 1) end}"}},
                              {"--frames", "3"},
                              1,
                              {"timer broke", "[info] keel lua: 3 frames ran without a quit"}},
                      RunCase{"ARoutineRaises",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function() RoutineRunner.Instance:YieldAndCallback("
                                "coroutine.create(function() coroutine.yield() error('routine broke') "
                                "end), nil) end}"}},
                              {"--frames", "3"},
                              1,
                              {"routine broke", "[info] keel lua: 3 frames ran without a quit"}},
                      RunCase{"AComponentCallbackRaises",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function() "
                                "LuaBehaviour.Create(RoutineRunner.Instance.node, 'view') end}"},
                               {"view",
                                "return {create = function() return "
                                "{__NativeStart = function() error('view broke') end} end}"}},
                              {"--frames", "3"},
                              1,
                              {"view broke", "[info] keel lua: 3 frames ran without a quit"}},
                      RunCase{"TheBootNodesAreThere",
                              {{"FixHost/FixHost", kFixHost},
                               {"main",
                                "main = {LuaStart = function()\n"
                                "  for _, c in ipairs({RoutineRunner, HostRunner, GameConfigLoader}) do\n"
                                "    assert(c.Instance ~= nil)\n"
                                "  end\n"
                                "  engine.Application.Quit()\n"
                                "end}"}},
                              {},
                              0,
                              {"[info] keel lua: the scripts quit after 0 frames"}},
                      RunCase{"MainIsALocal",
                              {{"FixHost/FixHost", kFixHost},
                               {"main", "local main = {LuaStart = function() print('started') end}"}},
                              {"--frames", "1"},
                              0,
                              {"[warning] GameLua: Start: there is no function main.LuaStart"}},
                      RunCase{"TheTimeoutEndsAnEndlessLuaStart",
                              {{"FixHost/FixHost", kFixHost},
                               {"main", "main = {LuaStart = function() while true do end end}"}},
                              {"--timeout", "0.5"},
                              1,
                              {"[error] keel lua: the run took longer than 0.5 seconds (--timeout); ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeelLuaTest, SavesAScreenshotOfTheChosenFrame) {
  const std::string pack = BuildPack({{"FixHost/FixHost", kFixHost}, {"main", "main = {}"}});
  const std::string png = dir / "shot.png";
  const ProcessRun run = Keel({pack, "--frames", "5", "--screenshot", png, "--at-frame", "2"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  // The screenshot line comes before the closing one: the picture is saved in passing, and the run
  // goes on to its fifth frame.
  EXPECT_TRUE(LinesInOrder(run.out, {"[info] screenshot: frame 2 saved to " + png, "5 frames ran"}))
      << run.out;
  std::ifstream in(png, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The checks below index up to byte 23, so a file that is missing or too short has to end the
  // test here.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The width and height fields of the header: the default screen, 1280 x 720.
  EXPECT_EQ(static_cast<unsigned char>(bytes[18]) * 256 + static_cast<unsigned char>(bytes[19]), 1280);
  // Each field has four bytes, high byte first, and the low two are enough for values below 65536:
  // 5 * 256 + 0 = 1280 and 2 * 256 + 208 = 720. Without the cast, 208 would be read as -48 where
  // char is signed.
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]) * 256 + static_cast<unsigned char>(bytes[23]), 720);
}

TEST_F(KeelLuaTest, ScreenshotsTheLastFrameWhenTheRunEndsEarlyAndFailsOnAnUnwritableFile) {
  const std::string pack = BuildPack({{"FixHost/FixHost", kFixHost}, {"main", "main = {}"}});
  // The run ends with frame 1, so frame 9 is not reached. The last frame is saved in its place,
  // and the warning leaves the exit code at 0.
  const ProcessRun early =
      Keel({pack, "--frames", "1", "--screenshot", dir / "early.png", "--at-frame", "9"});
  EXPECT_EQ(early.exitCode, 0) << early.out;
  EXPECT_TRUE(LinesInOrder(early.out, {"[warning] keel lua: the run ended after 1 frames, before frame 9",
                                       "[info] screenshot: frame 1 saved to"}))
      << early.out;
  // The folder no/such does not exist, so the file cannot be created. The one frame runs as
  // before; the lost picture alone turns the exit code into 1.
  const ProcessRun unwritable = Keel({pack, "--frames", "1", "--screenshot", dir / "no/such/dir.png"});
  EXPECT_EQ(unwritable.exitCode, 1) << unwritable.out;
  EXPECT_TRUE(LinesInOrder(unwritable.out, {"[error] screenshot: cannot write"})) << unwritable.out;
}

// A pack that cannot be run says why in one line before anything else runs.
TEST_F(KeelLuaTest, RefusesAPackItCannotRead) {
  const std::string plainPack = BuildQuittingPackWithoutLayer({});
  const std::string otherKey = dir / "other-key.res";
  // Wraps the quitting pack in an xxtea layer under a key that is not the host's default. ASSERT,
  // because without this file its row below would test a missing file instead.
  ASSERT_EQ(keel::test::RunKeelTool(
                dir.Path(), {"layer", "encode", "--xxtea", "--key", "0123456789", plainPack, otherKey})
                .exitCode,
            0);
  struct Case {
    std::string pack;
    std::string line;
  };
  // Expected for the empty file, the garbage and the pack under another key alike: the host gives
  // one message for these and names both causes in it.
  const std::string notAPack = ": not a script pack, or the key differs: see --key";
  const std::vector<Case> cases = {
      {dir / "missing.res", "cannot open"},
      {dir.Path().string(), "it is a folder, not a file"},
      {dir.Write("empty.res", "").string(), notAPack},
      {dir.Write("garbage.res", "\x05junk\xFF\xFF\xFF\x7F and more").string(), notAPack},
      {otherKey, notAPack},
  };
  for (const Case& c : cases) {
    const ProcessRun run = Keel({c.pack});
    EXPECT_EQ(run.exitCode, 1) << c.pack;
    // One line, and nothing after it.
    EXPECT_TRUE(run.out.starts_with("[error] keel lua: ")) << run.out;
    // For an absent fragment find gives npos, the largest value, and the comparison fails; a
    // fragment that is found must stand before the first line break.
    EXPECT_LT(run.out.find(c.line), run.out.find('\n')) << run.out;
    // The first line break is also the last character, so there is one line. With empty output
    // both sides would be npos and agree, but the starts_with check above rules that out.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    EXPECT_EQ(run.err, "") << run.err;
  }
  // The counterpart of the last row: the same file runs once its key is given, so the key was the
  // cause of the refusal.
  const ProcessRun keyed = Keel({otherKey, "--key", "0123456789"});
  EXPECT_EQ(keyed.exitCode, 0) << keyed.out;
}

TEST_F(KeelLuaTest, APackRecordCutShortMakesTheExitCode1) {
  const std::string pack =
      BuildQuittingPackWithoutLayer({{"zz_last", "return 'the last record, cut short'"}});
  // One byte less shortens the last of the three records; the expected text relies on zz_last
  // being packed after FixHost and main. Those two stay whole, so main still runs and quits, yet
  // the damaged record makes the exit code 1.
  std::filesystem::resize_file(pack, std::filesystem::file_size(pack) - 1);
  const ProcessRun run = Keel({pack});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_TRUE(LinesInOrder(run.out, {"[error] ScriptPack: record 3 of 3, module \"zz_last\"",
                                     "[info] keel lua: the scripts quit after 0 frames"}))
      << run.out;
}

// The host, run from `folder` with its temporary files in `tmp`.
ProcessRun KeelIn(const std::string& folder, const std::string& tmp, const std::string& pack,
                  const std::filesystem::path& scratch) {
  // The paths go in as the shell's arguments, "$0" to "$3", and not into the script's text, so
  // spaces and quotes in them are not interpreted. The cd comes first, so relative paths would be
  // taken from `folder`. exec puts the host in the shell's place, and its exit code arrives
  // unchanged.
  return keel::test::RunProcess(scratch, {"sh", "-c", "cd \"$1\" && TMPDIR=\"$2\" exec \"$0\" lua \"$3\"",
                                          KEEL_PATH, folder, tmp, pack});
}

TEST_F(KeelLuaTest, AModuleMissingFromThePackIsNotTakenFromTheCurrentFolder) {
  const std::string pack = BuildPack({{"FixHost/FixHost", ""}, {"main", "require 'game.stray'"}});
  // Two spellings lie in the current folder: game/stray.lua, with the dot turned into a folder as
  // Lua's usual search path does, and game.stray.lua, with the dot kept. require must find
  // neither, and main then fails to load.
  dir.Write("cwd/game/stray.lua", "print('the stray file ran')");
  dir.Write("cwd/game.stray.lua", "print('the stray file ran')");
  std::filesystem::create_directories(dir.Path() / "tmp");
  const ProcessRun run = KeelIn(dir / "cwd", dir / "tmp", pack, dir.Path());
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_EQ(run.out.find("the stray file ran"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("module 'game.stray' not found"), std::string::npos) << run.out;
}

TEST_F(KeelLuaTest, OsExitRemovesTheTemporaryDataFolder) {
  // In standard Lua os.exit ends the process through C's exit, which does not unwind the C++
  // stack. A folder whose removal hangs on a local object's destructor would stay behind, so this
  // way out needs a test of its own.
  const std::string pack =
      BuildPack({{"FixHost/FixHost", ""}, {"main", "main = {LuaStart = function() os.exit(0) end}"}});
  // TMPDIR will point here. The folder has to exist in advance, also because is_empty throws for a
  // missing path.
  std::filesystem::create_directories(dir.Path() / "tmp");
  const ProcessRun run = KeelIn(dir.Path().string(), dir / "tmp", pack, dir.Path());
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "tmp"));
}

TEST_F(KeelLuaTest, HelpPrintsTheUsageAndExitsWith0) {
  // --help is tried in place of a command and after one, so RunKeel is called directly instead of
  // through the helper that puts `lua` in front.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"lua", "--help"}}) {
    const ProcessRun run = keel::test::RunKeel(dir.Path(), args);
    EXPECT_EQ(run.exitCode, 0) << args[0];
    EXPECT_NE(run.out.find("keel lua PACK [--frames N]"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(KeelLuaTest, RefusesAWrongCommandLine) {
  // a.res and b.res do not exist, so the usage text in the answer shows that the command line is
  // checked before a pack is opened. The rows also fix some rules: --at-frame needs --screenshot
  // and counts from 1, and a timeout of 0 is refused.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"a.res", "b.res"},
                                             {"a.res", "--frames"},
                                             {"a.res", "--frames", "many"},
                                             {"a.res", "--timeout", "0"},
                                             {"a.res", "--fast"},
                                             {"a.res", "--at-frame", "2"},
                                             {"a.res", "--screenshot", "x.png", "--at-frame", "0"}}) {
    const ProcessRun run = Keel(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.starts_with("[error] keel lua: ")) << run.out;
    EXPECT_NE(run.out.find("usage: keel lua PACK"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
  // luaa begins with lua, so the command word must be compared whole. The message starts with
  // "keel:" and not "keel lua:", as no command has been chosen yet.
  const ProcessRun unknown = keel::test::RunKeel(dir.Path(), {"luaa"});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.out.starts_with("[error] keel: unknown command luaa")) << unknown.out;
  EXPECT_EQ(unknown.err, "");
}

}  // namespace
