/*
 * Tests the host of the game's Lua state over its whole life: script packs are read into
 * dictionaries, Init creates the state and requires FixHost and then main, Start calls
 * main.LuaStart, and Dispose or Shutdown closes it again. Small Lua modules stand in for the game
 * and append to a global named trail, so one string shows what ran and in which order.
 * Parameterised suites cover module names, host events, script errors, tracebacks and the debug
 * log calls. The host is a singleton and the log switch is static, so the fixture resets the one
 * and sets the other around the tests.
 */
#include "client/lua/GameLua.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BootRecorder.h"
#include "CaseNames.h"
#include "ClientStatics.h"
#include "ScriptHost.h"
#include "TempDir.h"
#include "client/config/GameConst.h"
#include "client/core/Util.h"
#include "client/files/ZipHelper.h"
#include "client/lua/Messenger.h"
#include "client/lua/ScriptPack.h"
#include "script/Error.h"
#include "script/LuaFunction.h"
#include "script/LuaValue.h"

namespace keel::test {
namespace {

// The hot-fix module and main record the order they ran in, main's functions record what the host
// called, and the scripts' log table writes through the bound log calls.
const Modules kGame = {
    {"FixHost/FixHost", "trail = (trail or '') .. 'FixHost;'"},
    {"main", R"(
trail = (trail or '') .. 'main;'
Log = {log = function(text) GameLuaDebug.Log('log: ' .. text) end,
       error = function(text) GameLuaDebug.LogError('error: ' .. text) end}
main = {}
function main.LuaStart() trail = trail .. 'LuaStart;' end
function main.Dispose() GameLuaDebug.Log('disposing after ' .. trail) end
function main.traceback() return 'traceback of ' .. trail end
)"},
    {"later", "loadedLater = (loadedLater or 0) + 1"},
};

class GameLuaTest : public ClientTest {
 protected:
  GameLuaTest() {
    // Drops a host that earlier code may have left, so the test begins without a state or stored
    // modules. The destructor does the same for whatever runs next.
    Single<GameLua>::clear();
    // The bound log calls write nothing while this is off, and many tests read their results from
    // the log.
    GameConst::UseLog = true;
  }
  ~GameLuaTest() override { Single<GameLua>::clear(); }

  static GameLua& Host() { return GameLua::Instance(); }

  // Reads the pack and creates the state.
  static void InitWith(const Modules& modules, bool enciphered = false) {
    // Passing true empties the dictionaries before storing the pack, while false adds to them. A
    // failing ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(Host().InputBytes(PackOf(modules, enciphered), true));
    Host().Init();
    ASSERT_NE(Host().GetLuaEnv(), nullptr);
  }

  // A global that was never set reads as empty text, which the RunFile tests use to show that no
  // file ran.
  static std::string Global(const std::string& name) {
    return Host().GetLuaEnv()->GetGlobal<script::LuaValue>(name).String();
  }
};

// Works on a copy of kGame: the named module is replaced as a whole, or added if kGame has none of
// that name.
Modules With(const char* name, const char* source) {
  Modules modules = kGame;
  modules[name] = source;
  return modules;
}

TEST_F(GameLuaTest, InitRequiresFixHostBeforeMainAndStartRunsLuaStart) {
  InitWith(kGame);
  EXPECT_EQ(Global("trail"), "FixHost;main;");
  EXPECT_EQ(GameLua::GetTraceback(), "traceback of FixHost;main;");

  // Created after Init, so it holds only the stages that Start reports: the stage before LuaStart
  // is called, and the started event after it returned.
  keel::test::BootRecorder stages;
  Host().Start();
  EXPECT_EQ(Global("trail"), "FixHost;main;LuaStart;");
  EXPECT_EQ(Util::GetTraceback(), "traceback of FixHost;main;LuaStart;");
  EXPECT_EQ(stages.events, (std::vector<std::string>{"stage main.LuaStart", "scripts started"}));
}

// A LuaStart that raises never counts as started.
TEST_F(GameLuaTest, ALuaStartThatRaisesIsNotReportedAsStarted) {
  InitWith(With("main", "main = {LuaStart = function() error('no start') end}"));
  keel::test::BootRecorder stages;
  EXPECT_THROW(Host().Start(), script::Error);
  EXPECT_EQ(stages.events, std::vector<std::string>{"stage main.LuaStart"});
}

TEST_F(GameLuaTest, EncipheredModulesLeaveTheChunkLayerWhenRequired) {
  InitWith(kGame, true);
  EXPECT_EQ(Global("trail"), "FixHost;main;");
  // FixHost and main were deciphered during Init. This covers a module that is first required
  // later, from a running chunk.
  GameLua::DoString("require 'later'");
  EXPECT_EQ(Host().GetLuaEnv()->GetGlobal<int>("loadedLater"), 1);
}

TEST_F(GameLuaTest, ModulesAreHandedOutOnce) {
  InitWith(kGame);
  EXPECT_FALSE(Host().lua_dict.contains("main"));
  EXPECT_FALSE(Host().lua_dict.contains("FixHost/FixHost"));
  EXPECT_TRUE(Host().lua_dict.contains("later"));

  GameLua::DoString("require 'later'");
  EXPECT_FALSE(Host().lua_dict.contains("later"));
  EXPECT_FALSE(Host().lua_encrypt_dict.contains("later"));

  // Once the scripts drop it from their loaded modules, the host has nothing left to give.
  EXPECT_THROW(GameLua::DoString("package.loaded['later'] = nil; require 'later'"), script::Error);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "不存在 lua：later"));
  // Still 1: the second require failed before the module's source could run again.
  EXPECT_EQ(Host().GetLuaEnv()->GetGlobal<int>("loadedLater"), 1);
}

// A module is stored in the pack under one name and required under another; found says whether the
// loader should match them.
struct RequireCase {
  const char* stored;
  const char* required;
  bool found;
};

void PrintTo(const RequireCase& c, std::ostream* os) {
  *os << c.stored << " as " << c.required;
}

class GameLuaRequireTest : public GameLuaTest, public ::testing::WithParamInterface<RequireCase> {};

// Names reach the loader exactly as the require wrote them: no dot-to-slash translation either way.
TEST_P(GameLuaRequireTest, FindsOnlyTheExactName) {
  const RequireCase& c = GetParam();
  Modules modules = kGame;
  modules[c.stored] = "found = true";
  InitWith(modules);
  // Calling require as a function passes the name as a value. Written into a chunk, the name it's
  // would need escaping for its quote.
  const auto require = Host().GetLuaEnv()->GetGlobal<script::LuaFunction>("require");
  if (c.found) {
    require.Call(std::string(c.required));
    EXPECT_TRUE(Host().GetLuaEnv()->GetGlobal<bool>("found"));
  } else {
    EXPECT_THROW(require.Call(std::string(c.required)), script::Error);
    EXPECT_TRUE(Logged(base::LogLevel::Error, std::string("不存在 lua：") + c.required));
  }
}

INSTANTIATE_TEST_SUITE_P(Names, GameLuaRequireTest,
                         ::testing::Values(RequireCase{"ui.view", "ui.view", true},
                                           RequireCase{"ui.view", "ui/view", false},
                                           RequireCase{"ui/panel", "ui.panel", false},
                                           RequireCase{"ui/panel", "ui/panel", true},
                                           RequireCase{"it's", "it's", true}),
                         PrintedCaseName());

TEST_F(GameLuaTest, DisposeCallsMainDisposeWhileTheStateIsOpenAndEmptiesTheDictionaries) {
  InitWith(kGame);
  Host().Start();
  Host().Dispose();
  EXPECT_TRUE(Logged(base::LogLevel::Info, "disposing after FixHost;main;LuaStart;"));
  EXPECT_EQ(Host().GetLuaEnv(), nullptr);
  EXPECT_TRUE(Host().lua_dict.empty());
  EXPECT_TRUE(Host().lua_encrypt_dict.empty());
  EXPECT_EQ(GameLua::GetTraceback(), "");

  // The second only empties what was read since.
  log().Clear();
  ASSERT_TRUE(Host().InputBytes(PackOf(kGame), true));
  Host().Dispose();
  EXPECT_FALSE(Logged(base::LogLevel::Info, "disposing"));
  EXPECT_TRUE(Host().lua_dict.empty());
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(GameLuaTest, DisposeWithoutStartHasNoMainDisposeToCall) {
  InitWith(kGame);
  // main does define Dispose here, but Start never ran, so the host closes the state without
  // calling it.
  Host().Dispose();
  EXPECT_FALSE(Logged(base::LogLevel::Info, "disposing"));
  EXPECT_EQ(Host().GetLuaEnv(), nullptr);
}

TEST_F(GameLuaTest, AFailingMainDisposeStillClosesTheState) {
  Modules modules = kGame;
  // The appended definition runs after the one in kGame and replaces it. This works because the
  // source of main ends with a line break.
  modules["main"] += "function main.Dispose() error('cannot let go') end";
  InitWith(modules);
  Host().Start();
  // The script's error reaches the caller, yet closing the state and emptying the dictionaries
  // must happen all the same.
  EXPECT_THROW(Host().Dispose(), script::Error);
  EXPECT_EQ(Host().GetLuaEnv(), nullptr);
  EXPECT_TRUE(Host().lua_dict.empty());
}

// Closing the state from inside a call into it would fail and orphan it: both operations are refused.
TEST_F(GameLuaTest, DisposeAndInitAreRefusedDuringACallIntoTheState) {
  InitWith(kGame);
  script::LuaState* state = Host().GetLuaEnv();
  for (const auto& [name, operation] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"Dispose", [] { Host().Dispose(); }}, {"Init", [] { Host().Init(); }}}) {
    // Gets host code to run in the middle of a Lua call: the script calls Util.StringToHalf, which
    // runs this lambda in its place, and the lambda then tries to dispose or initialise the host
    // while the script is still on the stack.
    Util::Hotfix0_StringToHalf.Fill([&](std::string_view) {
      operation();
      return std::string();
    });
    Host().GetLuaEnv()->DoString("Util.StringToHalf('x')", "=test");
    // The lambda refers to the operation of this loop step, so it must be taken out before the
    // step ends.
    Util::Hotfix0_StringToHalf.Clear();
    EXPECT_EQ(Host().GetLuaEnv(), state) << name;
    EXPECT_TRUE(state->IsOpen()) << name;
    EXPECT_TRUE(
        Logged(base::LogLevel::Error, "GameLua: " + name + ": refused while a call into the Lua state"))
        << name;
  }
  // A refused call must change nothing, so the modules not yet required are still stored.
  EXPECT_TRUE(Host().lua_dict.contains("later"));
}

// A plain singleton that records, as it goes, whether the state its script references point into is
// still there.
class ReferenceHolder : public Single<ReferenceHolder> {
 public:
  ~ReferenceHolder() { stateOpenWhenReleased = GameLua::Instance().GetLuaEnv() != nullptr; }
  // Empty means that no holder was released yet, which keeps that case apart from a release after
  // the state had closed.
  inline static std::optional<bool> stateOpenWhenReleased;
};

TEST_F(GameLuaTest, ShutdownEmptiesTheScriptReferenceHoldersBeforeTheStateCloses) {
  InitWith(kGame);
  Host().Start();
  // The listener makes Messenger hold a reference into the state. Marking the message as permanent
  // checks that Shutdown empties that list too, and not only the table of listeners.
  Host().GetLuaEnv()->DoString(
      "Messenger.AddListener(Messenger.SCRIPT_MESSENGERTYPE.GAME_START, function() end) "
      "Messenger.MarkAsPermanent(Messenger.SCRIPT_MESSENGERTYPE.GAME_START)",
      "=test");
  ReferenceHolder::Instance();
  // The value is static and could still hold the result of an earlier run of this test, for
  // example when gtest repeats it.
  ReferenceHolder::stateOpenWhenReleased.reset();
  Host().Shutdown();
  EXPECT_TRUE(Logged(base::LogLevel::Info, "disposing after FixHost;main;LuaStart;"));
  EXPECT_TRUE(Messenger::eventTable.empty());
  EXPECT_TRUE(Messenger::permanentMessages.empty());
  EXPECT_EQ(ReferenceHolder::stateOpenWhenReleased, std::optional(true));
  // The listener's reference went back to the state before it closed.
  EXPECT_FALSE(Logged(base::LogLevel::Info, "released a reference into closed Lua state"));
  EXPECT_EQ(Host().GetLuaEnv(), nullptr);
}

TEST_F(GameLuaTest, TracebackIsEmptyWithoutAState) {
  EXPECT_EQ(GameLua::GetTraceback(), "");
  EXPECT_EQ(Util::GetTraceback(), "");
  EXPECT_THROW(Host().Init(), script::Error);  // no modules: FixHost is not found
  EXPECT_EQ(GameLua::GetTraceback(), "");
}

TEST_F(GameLuaTest, AFailingMainTracebackIsLoggedAndGivesEmptyText) {
  Modules modules = kGame;
  modules["main"] += "function main.traceback() error('no trace') end";
  // InitWith uses ASSERT, which would only return from the helper. This wrapper turns such a
  // failure into one of the test.
  EXPECT_NO_FATAL_FAILURE(InitWith(modules));
  EXPECT_EQ(GameLua::GetTraceback(), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "no trace"));
}

TEST_F(GameLuaTest, InitAgainClosesTheOldStateAndKeepsTheModulesLeft) {
  Modules modules = kGame;
  InitWith(modules);
  script::LuaState* first = Host().GetLuaEnv();
  // Generations are compared instead of pointers, because the new state may be placed at the
  // address the old one had. After the next Init the pointer named first must not be used.
  const std::uint64_t generation = first->Generation();
  // The first state took FixHost and main; the second finds only what is left.
  ASSERT_TRUE(
      Host().InputBytes(PackOf({{"FixHost/FixHost", "trail = 'again;'"}, {"main", "main = {}"}}), false));
  // The pack above was added with false, so it brings back the two modules Init needs and leaves
  // later stored from the first pack. Reading again; below shows that the new FixHost ran in the
  // new state.
  Host().Init();
  EXPECT_NE(Host().GetLuaEnv()->Generation(), generation);
  EXPECT_EQ(Global("trail"), "again;");
  EXPECT_TRUE(Host().lua_dict.contains("later"));
}

// relay is the host call under test, and recorded is the full text that the handlers should leave
// in the global events.
struct EventCase {
  const char* name;
  std::function<void()> relay;
  const char* recorded;
};

void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.name;
}

class GameLuaEventTest : public GameLuaTest, public ::testing::WithParamInterface<EventCase> {};

// Each handler records its name, its argument and the chunk that called it.
const char* const kEventHandlers = R"(
events = ''
local function record(name, value)
  events = events .. name .. '(' .. tostring(value) .. ') from ' .. debug.getinfo(3, 'S').source .. ';'
end
function main.OnHostEvent_ApplicationPause(paused) record('ApplicationPause', paused) end
function main.OnHostEvent_LowMem() record('LowMem') end
function main.OnHostEvent_OpenGm() record('OpenGm') end
function main.OnHostEvent_UnClickLimit() record('UnClickLimit') end
function main.OnHostEvent_UnUnloadUIView() record('UnUnloadUIView') end
)";

TEST_P(GameLuaEventTest, RelayRunsItsChunkNamedChunk) {
  Modules modules = kGame;
  modules["main"] += kEventHandlers;
  InitWith(modules);
  // In the handlers' record function, level 1 is record itself, level 2 the handler and level 3
  // the chunk that called it, so the source found there is the name the host gave its chunk. A
  // handler without an argument records nil: the low memory relay leaves LowMem(nil) from chunk;
  // in events.
  GetParam().relay();
  EXPECT_EQ(Global("events"), GetParam().recorded);
}

// Host events can arrive before Init or after Dispose. They must then pass without an exception
// and without an error in the log.
TEST_P(GameLuaEventTest, RelayDoesNothingWithoutAState) {
  EXPECT_NO_THROW(GetParam().relay());
  EXPECT_EQ(ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Events, GameLuaEventTest,
    ::testing::Values(
        EventCase{"Pause", [] { GameLua::CallApplicationPause(true); }, "ApplicationPause(true) from chunk;"},
        EventCase{"Resume", [] { GameLua::CallApplicationPause(false); },
                  "ApplicationPause(false) from chunk;"},
        EventCase{"LowMemory", [] { GameLua::CallApplicationLowMemory(); }, "LowMem(nil) from chunk;"},
        EventCase{"OpenGM", [] { GameLua::CallOpenGM(); }, "OpenGm(nil) from chunk;"},
        EventCase{"UnClickLimit", [] { GameLua::CallUnClickLimit(); }, "UnClickLimit(nil) from chunk;"},
        EventCase{"UnloadUIView", [] { GameLua::CallUnloadUIView(); }, "UnUnloadUIView(nil) from chunk;"},
        EventCase{"DoString", [] { GameLua::DoString("main.OnHostEvent_LowMem()"); },
                  "LowMem(nil) from chunk;"}),
    [](const auto& info) { return std::string(info.param.name); });

// run does everything from Init onwards, so an error raised by Init itself is caught by the test
// just like one from a later call. message need only be part of the error text.
struct ScriptErrorCase {
  const char* name;
  Modules modules;
  std::function<void()> run;
  const char* message;
};

void PrintTo(const ScriptErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class GameLuaScriptErrorTest : public GameLuaTest, public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(GameLuaScriptErrorTest, ReachesTheCallerAsScriptError) {
  const ScriptErrorCase& c = GetParam();
  // Only the pack is read here. Init is left to the case, inside the try block.
  ASSERT_TRUE(Host().InputBytes(PackOf(c.modules), true));
  try {
    c.run();
    // Reached only if run returned normally, so a case that raises nothing fails instead of
    // passing unseen.
    FAIL() << "no script::Error";
  } catch (const script::Error& e) {
    EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
  }
}

// The cases follow the life of the state: FixHost raises, main is absent, main does not compile,
// LuaStart raises, a later chunk raises, and an event finds no handler. The last one works because
// main in kGame defines no OnHostEvent functions.
INSTANTIATE_TEST_SUITE_P(
    Calls, GameLuaScriptErrorTest,
    ::testing::Values(ScriptErrorCase{"FixHostRaises", With("FixHost/FixHost", "error('fix failed')"),
                                      [] { GameLua::Instance().Init(); }, "fix failed"},
                      ScriptErrorCase{"MainMissing", Modules{{"FixHost/FixHost", ""}},
                                      [] { GameLua::Instance().Init(); }, "module 'main' not found"},
                      ScriptErrorCase{"MainDoesNotLoad", With("main", "main = {"),
                                      [] { GameLua::Instance().Init(); }, "error loading module 'main'"},
                      ScriptErrorCase{"LuaStartRaises",
                                      With("main", "main = {LuaStart = function() error('no start') end}"),
                                      [] {
                                        GameLua::Instance().Init();
                                        GameLua::Instance().Start();
                                      },
                                      "no start"},
                      ScriptErrorCase{"ChunkRaises", kGame,
                                      [] {
                                        GameLua::Instance().Init();
                                        GameLua::DoString("error('chunk failed')");
                                      },
                                      "chunk failed"},
                      ScriptErrorCase{"EventHandlerMissing", kGame,
                                      [] {
                                        GameLua::Instance().Init();
                                        GameLua::CallOpenGM();
                                      },
                                      "OnHostEvent_OpenGm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLuaTest, InputBytesAddsOrReplacesAndRefusesMissingBytes) {
  ASSERT_TRUE(Host().InputBytes(PackOf({{"a", "1"}, {"b", "2"}}), true));
  // b is replaced and a stays, so two modules remain. The cipher flag is kept per module: b now
  // comes from an enciphered pack, a still from a plain one.
  ASSERT_TRUE(Host().InputBytes(PackOf({{"b", "3"}}, true), false));
  EXPECT_EQ(Host().lua_dict.size(), 2u);
  EXPECT_FALSE(Host().lua_encrypt_dict.at("a"));
  EXPECT_TRUE(Host().lua_encrypt_dict.at("b"));
  // The bytes come back deciphered and out of the chunk layer, equal to the source text.
  EXPECT_EQ(Host().GetBytesFromBundle("b"), base::ToBytes("3"));

  // The refusal comes before the emptying: although true is passed, a must still be there. The
  // next call with true and real bytes does drop it.
  EXPECT_FALSE(Host().InputBytes(std::nullopt, true));
  EXPECT_TRUE(Host().lua_dict.contains("a"));

  ASSERT_TRUE(Host().InputBytes(PackOf({{"c", "4"}}), true));
  EXPECT_FALSE(Host().lua_dict.contains("a"));
}

// Every require of a module whose chunk layer does not decode names that cause, not a missing module.
TEST_F(GameLuaTest, AModuleWhoseChunkLayerDoesNotDecodeKeepsItsCause) {
  InitWith(kGame);
  // The pack is written directly so that the module's bytes can be something that is no chunk at
  // all.
  ScriptPack pack{"Y", {{"broken", base::ToBytes("not a chunk")}}};
  ASSERT_TRUE(Host().InputBytes(*pack.Write(), false));
  // Two attempts, because a failed decode must not use up the module. If the first one removed it,
  // the second would report it as missing and hide the real cause.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    try {
      Host().GetLuaEnv()->DoString("require 'broken'", "=test");
      ADD_FAILURE() << "require 'broken' ran";
    } catch (const script::Error& e) {
      EXPECT_NE(std::string(e.what()).find("module 'broken' is in the script packs but does not leave the "
                                           "chunk layer"),
                std::string::npos)
          << e.what();
    }
  }
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameLua: module 'broken' is in the script packs"));
  EXPECT_FALSE(Logged(base::LogLevel::Error, "不存在 lua：broken"));
  // Asking the host directly gives no bytes either, and the module stays in the dictionary.
  EXPECT_EQ(Host().GetBytesFromBundle("broken"), std::nullopt);
  EXPECT_TRUE(Host().lua_dict.contains("broken"));
}

// A few KiB of pack whose modules expand far: the packs' plain bytes stop at the budget, and emptying
// the dictionaries gives the next packs a whole budget again.
TEST_F(GameLuaTest, TheChunkLayerGivesThePacksAtMostTheirBudget) {
  // Just over a third of the budget, so two modules fit and a third does not. With a budget of 300
  // bytes this would be 101: a and b take 202, and c would bring the sum to 303.
  const std::size_t third = GameLua::kMaxChunkLayerBytes / 3 + 1;
  // A run of equal bytes packs very small, so the size of the pack gives no hint of the plain
  // size. The budget has to count plain bytes.
  const base::Bytes chunk = ZipHelper::Compress(base::Bytes(third, ' '));
  ScriptPack pack{"Y", {{"a", chunk}, {"b", chunk}, {"c", chunk}}};
  // The second round reads the same pack again with true. If the count were not reset along with
  // the dictionaries, already a would be refused.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Host().InputBytes(*pack.Write(), true));
    EXPECT_EQ(Host().GetBytesFromBundle("a")->size(), third);
    EXPECT_EQ(Host().GetBytesFromBundle("b")->size(), third);
    EXPECT_EQ(Host().GetBytesFromBundle("c"), std::nullopt);
    EXPECT_TRUE(Logged(base::LogLevel::Error,
                       "module c is refused: its " + std::to_string(third) + " plain bytes pass the"));
  }
}

TEST_F(GameLuaTest, TheFrameTickReleasesReferencesTheHostDropped) {
  InitWith(kGame);
  // Lua keeps the last freed registry slot at index 0, so a release shows there.
  const auto lastFreed = [] {
    // Reads the slot from inside the state. The test compares it before the drop, after the drop
    // and after a frame.
    return Host().GetLuaEnv()->DoString("return debug.getregistry()[0]", "probe")[0];
  };
  const script::LuaValue before = lastFreed();
  { const auto dropped = Host().GetLuaEnv()->GetGlobal<script::LuaFunction>("print"); }
  // Dropping the function on the host side frees nothing in the registry yet: the release waits.
  EXPECT_EQ(lastFreed().Number(), before.Number());
  // One frame lets the host hand the waiting references back to the state, and the freed slot
  // changes the value at index 0.
  Step();
  EXPECT_NE(lastFreed().Number(), before.Number());
}

// useLog sets the log switch for the call; level matters only where a text is expected.
struct TracebackCase {
  const char* name;
  bool useLog;
  std::function<void()> call;
  base::LogLevel level;
  const char* expected;  // null: nothing is logged
};

void PrintTo(const TracebackCase& c, std::ostream* os) {
  *os << c.name;
}

class GameLuaTracebackTest : public GameLuaTest, public ::testing::WithParamInterface<TracebackCase> {};

// The text takes a round trip: the host call reaches the Log table that main defines, whose
// functions add their prefix and write through GameLuaDebug. The prefix error: or log: therefore
// proves which script function was used.
TEST_P(GameLuaTracebackTest, WritesThroughTheScriptsLogTableWhileLogging) {
  const TracebackCase& c = GetParam();
  InitWith(kGame);
  // Set only after Init, and the log is cleared next, so what is found afterwards comes from the
  // call under test.
  GameConst::UseLog = c.useLog;
  log().Clear();
  c.call();
  if (c.expected) {
    EXPECT_TRUE(Logged(c.level, c.expected));
  } else {
    // With the switch off the log must be wholly empty; looking for one text would miss other
    // output.
    EXPECT_TRUE(log().Entries().empty());
  }
}

using base::LogLevel;
INSTANTIATE_TEST_SUITE_P(Calls, GameLuaTracebackTest,
                         ::testing::Values(TracebackCase{"Error", true, [] { GameLua::Traceback(); },
                                                         LogLevel::Error, "error: stack traceback:"},
                                           TracebackCase{"Log", true, [] { GameLua::TracebackLog(); },
                                                         LogLevel::Info, "log: stack traceback:"},
                                           TracebackCase{"UtilError", true, [] { Util::LuaTraceback(); },
                                                         LogLevel::Error, "error: stack traceback:"},
                                           TracebackCase{"UtilLog", true, [] { Util::LuaTracebackLog(); },
                                                         LogLevel::Info, "log: stack traceback:"},
                                           TracebackCase{"ErrorSilent", false, [] { GameLua::Traceback(); },
                                                         LogLevel::Error, nullptr},
                                           TracebackCase{"LogSilent", false, [] { Util::LuaTracebackLog(); },
                                                         LogLevel::Info, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

class GameLuaRunFileTest : public GameLuaTest {
 protected:
  GameLuaRunFileTest() {
    // The data path is a folder inside the temporary directory, and outside.lua lies next to that
    // folder. The paths that lead out of it thus point at a file that exists, so they cannot fail
    // merely because nothing is there.
    world().App().Facts().dataPath = (data_.Path() / "Data").string();
    data_.Write("Data/dev/run.lua", "ran = 'inside'");
    data_.Write("outside.lua", "ran = 'outside'");
  }
  TempDir data_;
};

TEST_F(GameLuaRunFileTest, RunsAFileBelowTheDataPath) {
  InitWith(kGame);
  GameLua::RunFile("dev/run.lua");
  EXPECT_EQ(Global("ran"), "inside");
}

TEST_F(GameLuaRunFileTest, RefusesPathsThatLeaveTheDataPath) {
  InitWith(kGame);
  // An absolute path, a step up, a step up hidden behind a valid folder, an empty path, a folder
  // and a missing file. The third, dev/../../outside.lua, enters dev, returns to the data path and
  // then leaves it.
  for (const std::string& path : {(data_.Path() / "outside.lua").string(), std::string("../outside.lua"),
                                  std::string("dev/../../outside.lua"), std::string(""), std::string("dev"),
                                  std::string("dev/missing.lua")}) {
    // Cleared per path, so that a message from an earlier one cannot satisfy the check.
    log().Clear();
    GameLua::RunFile(path);
    EXPECT_TRUE(Logged(base::LogLevel::Error, "GameLua: RunFile: " + path + " is not run")) << path;
  }
  // Checked once after the loop: had one of the files run, ran would be set.
  EXPECT_EQ(Global("ran"), "");
}

TEST_F(GameLuaTest, ScriptsReachTheHostClassesByTheirNames) {
  InitWith(kGame);
  const auto values = Host().GetLuaEnv()->DoString(
      "return GameLuaUtil.IsAndroid, GameLuaUtil.IsEditor, GameLuaUtil.IsIOS, GameLua.IsDebugger, "
      "GameLua.GetTraceback()",
      "probe");
  ASSERT_EQ(values.size(), 5u);
  // The world of these tests counts as Android, so the editor and iOS flags are false.
  EXPECT_TRUE(values[0].Boolean());
  EXPECT_FALSE(values[1].Boolean());
  EXPECT_FALSE(values[2].Boolean());
  EXPECT_FALSE(values[3].Boolean());
  EXPECT_EQ(values[4].String(), "traceback of FixHost;main;");
  // The platform flags can be read by scripts but not assigned; trying raises an error.
  EXPECT_THROW(Host().GetLuaEnv()->DoString("GameLuaUtil.IsAndroid = false", "probe"), script::Error);
}

// The native modules come from the bridge ahead of the host's loader, which therefore never reports them
// as missing from the packs.
TEST_F(GameLuaTest, NativeModulesLoadWithoutAskingThePacks) {
  InitWith(kGame);
  for (const char* module : {"rapidjson", "lpeg", "pb", "ffi"}) {
    const auto loaded =
        Host().GetLuaEnv()->GetGlobal<script::LuaFunction>("require").CallResults(std::string(module));
    ASSERT_FALSE(loaded.empty()) << module;
    EXPECT_EQ(loaded[0].GetType(), script::LuaValue::Type::Table) << module;
  }
  // Only the start of the message is given, so a report about any module name would be found.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "不存在 lua："));
}

TEST_F(GameLuaTest, AChunkThatScriptsRunFailsInsideTheirProtectedCall) {
  InitWith(kGame);
  // The error crosses two borders: from the inner chunk into the host's DoString, and from there
  // back into the script that called it. pcall must receive it as an ordinary Lua error, with
  // false and the message as its two results.
  const auto results =
      Host().GetLuaEnv()->DoString("return pcall(GameLua.DoString, \"error('inner')\")", "probe");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[0].Boolean());
  EXPECT_NE(results[1].String().find("inner"), std::string::npos) << results[1].String();
  // A sum computed afterwards shows that the state is still usable after the error passed through
  // host code.
  EXPECT_EQ(Host().GetLuaEnv()->DoString("return 1 + 1", "probe")[0].Number(), 2);
}

struct DebugLogCase {
  const char* function;
  base::LogLevel level;
};

void PrintTo(const DebugLogCase& c, std::ostream* os) {
  *os << c.function;
}

class GameLuaDebugTest : public GameLuaTest, public ::testing::WithParamInterface<DebugLogCase> {};

// Even the error call stays silent without the log switch.
TEST_P(GameLuaDebugTest, WritesOnlyWhileTheLogSwitchIsOn) {
  InitWith(kGame);
  // The function is fetched once and called under both settings of the switch. This shows that the
  // switch is read at each call, not when the function is bound or looked up.
  const auto call = Host().GetLuaEnv()->GetGlobal<script::LuaTable>("GameLuaDebug");
  const auto function = call.Get<script::LuaFunction>(GetParam().function);
  GameConst::UseLog = false;
  log().Clear();
  function.Call(std::string("quiet"));
  EXPECT_TRUE(log().Entries().empty());
  GameConst::UseLog = true;
  function.Call(std::string("heard"));
  EXPECT_TRUE(Logged(GetParam().level, "heard"));
}

// Each function must also write at its own level, since the check looks for the text together with
// the level.
INSTANTIATE_TEST_SUITE_P(Levels, GameLuaDebugTest,
                         ::testing::Values(DebugLogCase{"Log", base::LogLevel::Info},
                                           DebugLogCase{"LogWarning", base::LogLevel::Warning},
                                           DebugLogCase{"LogError", base::LogLevel::Error}),
                         PrintedCaseName());

}  // namespace
}  // namespace keel::test
