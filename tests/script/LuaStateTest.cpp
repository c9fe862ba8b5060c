/*
 * Drives the script state from the host's side: the tests run chunks and check the values, errors,
 * log lines and registry slots that result. The fixture registers Host with the binder and then
 * opens the state, so a chunk can call back into C++ through Host.Run, which runs whatever action
 * the test has set. That puts C++ frames inside a running Lua call, which the tests on nested
 * errors, ticks and closing depend on. The last test does without the fixture and opens a state of
 * its own to see the global binder applied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BridgeTest.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script::testing {
namespace {

using base::LogLevel;

struct Host {
  // Static because the bound functions are static and have no object to carry a capture. It
  // therefore outlives each test, while the lambdas stored in it refer to that test's locals, so
  // TearDown has to clear it.
  static inline std::function<void()> action;
  static void Run() {
    if (action) action();
  }
  static void Fail(const std::string& why) { throw std::runtime_error(why); }
};

class LuaStateTest : public BridgeTest {
 protected:
  void SetUp() override {
    Class<Host>(binder, "Host").StaticFunction("Run", &Host::Run).StaticFunction("Fail", &Host::Fail);
    Open();
  }
  void TearDown() override { Host::action = nullptr; }

  // The error a chunk raises; a chunk that runs fails the test.
  Error ErrorOf(std::string_view chunk, std::string_view chunkName = "=unit") {
    try {
      lua->DoString(chunk, chunkName);
    } catch (const Error& e) {
      return e;
    }
    // Only a chunk that ran to its end gets here. ADD_FAILURE marks the test as failed without
    // leaving the function, so an empty Error goes back for the caller's comparisons.
    ADD_FAILURE() << "no error from: " << chunk;
    return Error("", "");
  }

  // Registry slots in use: luaL_ref hands out positive integer keys.
  int UsedRegistrySlots() {
    // luaL_unref keeps freed slots in a list by storing the number of the next free slot in them,
    // so a number value marks a free slot and is not counted. The tests compare counts only with
    // an earlier count, since the state may hold slots of its own.
    return lua
        ->DoString(
            "local n = 0 for k, v in pairs(debug.getregistry()) do "
            "if type(k) == 'number' and k > 0 and type(v) ~= 'number' then n = n + 1 end end return n",
            "=count")[0]
        .As<int>();
  }
};

TEST_F(LuaStateTest, ChunksReturnEveryResultUnderTheirChunkName) {
  std::vector<LuaValue> results = lua->DoString("return 1, 'two', nil", "=chunk");
  // The trailing nil counts as a result. ASSERT stops the test here, because the lines below index
  // the vector.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].Number(), 1);
  EXPECT_EQ(results[1].String(), "two");
  EXPECT_TRUE(results[2].IsNil());
  EXPECT_TRUE(lua->DoString("x = 1", "chunk").empty());
  // Without a leading '=' Lua takes the chunk name for source text: the name itself stays as
  // given, but messages show it as [string "chunk"]. With '=' they show the rest of the name, as
  // in "unit:1:".
  EXPECT_EQ(lua->DoString("return debug.getinfo(1, 'S').source", "chunk")[0].String(), "chunk");
  EXPECT_EQ(ErrorOf("error('here')", "chunk").Message(), "[string \"chunk\"]:1: here");
}

TEST_F(LuaStateTest, LuaErrorsReachTheHostWithMessageAndTraceback) {
  const Error runtime = ErrorOf(
      "local function inner() error('boom') end\n"
      "local function outer() inner() end\n"
      "outer()");
  EXPECT_EQ(runtime.Message(), "unit:1: boom");
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with".
  EXPECT_EQ(runtime.Traceback().rfind("stack traceback:", 0), 0u) << runtime.Traceback();
  // Both names are there only if the traceback is taken where the error is raised; once the stack
  // has unwound to the host, the two frames are gone.
  EXPECT_NE(runtime.Traceback().find("'inner'"), std::string::npos) << runtime.Traceback();
  EXPECT_NE(runtime.Traceback().find("'outer'"), std::string::npos) << runtime.Traceback();
  EXPECT_EQ(std::string(runtime.what()), runtime.Message() + "\n" + runtime.Traceback());

  // A chunk that does not compile never runs, so there is no stack to trace, and what() is the
  // message alone without a line break after it.
  const Error syntax = ErrorOf("local = 1");
  EXPECT_NE(syntax.Message().find("unit:1:"), std::string::npos) << syntax.Message();
  EXPECT_TRUE(syntax.Traceback().empty());
  EXPECT_STREQ(syntax.what(), syntax.Message().c_str());

  struct Case {
    std::string chunk;
    std::string message;
  };
  // error() puts the position before strings and numbers, hence "unit:1: 42", but leaves other
  // values alone. A table is shown through its __tostring if it has one, and otherwise by its
  // type.
  const std::vector<Case> objects = {
      {"error({})", "(error object is a table value)"},
      {"error(setmetatable({}, {__tostring = function() return 'described' end}))", "described"},
      {"error(42)", "unit:1: 42"},
      {"error()", "(error object is a nil value)"},
  };
  for (const Case& c : objects) EXPECT_EQ(ErrorOf(c.chunk).Message(), c.message) << c.chunk;

  // The state stays usable after each error.
  EXPECT_EQ(Show("1 + 1"), "2");
}

TEST_F(LuaStateTest, ACallFromInsideAnotherOrAFinaliserHasItsOwnTraceback) {
  // The host's own calls name the handler at the bottom of the main thread's stack; a call made from a
  // bound function, or from a finaliser the collector runs, must not take that slot for its handler.
  std::vector<Error> inner;
  // The error must be caught in here: one of the two callers is a destructor, and an exception
  // that leaves a destructor ends the process.
  const auto callBack = [&] {
    try {
      lua->DoString("local function deep() error('inner boom') end deep()", "=inner");
    } catch (const Error& e) {
      inner.push_back(e);
    }
  };
  Host::action = callBack;
  lua->DoString("Host.Run()", "=outer");
  struct Finaliser {
    std::function<void()> run;
    ~Finaliser() { run(); }
  };
  auto finaliser = std::make_shared<Finaliser>();
  finaliser->run = callBack;
  // The Lua function holds a copy of the shared pointer. Once the test's own pointer is reset,
  // that copy is the last, so collecting the function destroys the Finaliser and runs callBack.
  lua->SetGlobal("held", std::function<void()>([finaliser] {}));
  finaliser.reset();
  // Collected from the host: the finaliser runs inside a frame of the main thread.
  lua->DoString("held = nil", "=drop");
  lua->CollectGarbage();
  // One error comes from Host.Run and one from the collection; fewer means that a call back into
  // the state did not happen or did not raise.
  ASSERT_EQ(inner.size(), 2u) << "from a bound function and from a finaliser";
  for (const Error& e : inner) {
    EXPECT_EQ(e.Message(), "inner:1: inner boom");
    EXPECT_NE(e.Traceback().find("'deep'"), std::string::npos) << e.Traceback();
  }
  EXPECT_EQ(ErrorOf("error('after')").Message(), "unit:1: after") << "the host's handler is still in place";
}

TEST_F(LuaStateTest, CppExceptionsInBoundFunctionsBecomeLuaErrors) {
  // Called straight from pcall there is no Lua line to name, so the message starts with the
  // function's name. Called from a chunk, as below, it starts with "unit:1:".
  EXPECT_EQ(Show("select(2, pcall(Host.Fail, 'disk full'))"), "\"Host.Fail: disk full\"");
  const Error error = ErrorOf("Host.Fail('no space left')");
  EXPECT_EQ(error.Message(), "unit:1: Host.Fail: no space left");
  EXPECT_NE(error.Traceback().find("Fail"), std::string::npos) << error.Traceback();
  // An int has no what() to quote, so the message falls back to a fixed text.
  Host::action = [] { throw 7; };
  EXPECT_EQ(ErrorOf("Host.Run()").Message(), "unit:1: Host.Run: unknown C++ exception");
}

TEST_F(LuaStateTest, ScriptCallsFromCppAreProtected) {
  Run(R"lua(
    function double(x) return x * 2 end
    function fail() error('from function', 0) end
    widget = {size = 3}
    function widget:Grow(by) self.size = self.size + by return self.size end
    function widget:Fail() error('from method', 0) end
  )lua");
  const LuaFunction doubled = lua->GetGlobal<LuaFunction>("double");
  EXPECT_EQ(doubled.Call<int>(21), 42);
  EXPECT_EQ(doubled.CallResults(4).at(0).Number(), 8);
  // The script function itself succeeds and returns the number 2; the error comes from asking for
  // that result as a string.
  EXPECT_THROW(doubled.Call<std::string>(1), Error);

  const LuaTable widget = lua->GetGlobal<LuaTable>("widget");
  // Grow is declared with a colon, so it needs the table as its first argument: 3 + 2 gives 5, and
  // the next line sees the change in the widget itself.
  EXPECT_EQ(widget.Call<int>("Grow", 2), 5);
  EXPECT_EQ(widget.Get<int>("size"), 5);

  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The two script functions raise with level 0, which adds no position, so whole messages can be
  // compared. The last two cases name fields that hold no function.
  const std::vector<Case> failures = {
      {[&] { lua->GetGlobal<LuaFunction>("fail").Call(); }, "from function"},
      {[&] { widget.Call("Fail"); }, "from method"},
      {[&] { widget.Call("Missing"); }, "table has no function 'Missing' (it is nil)"},
      {[&] { widget.Call("size"); }, "table has no function 'size' (it is number)"},
  };
  for (const Case& c : failures) {
    try {
      c.call();
      ADD_FAILURE() << "no error, expected " << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Argument lists handed over by scripts hold nils; each value must keep its position, trailing ones too.
TEST_F(LuaStateTest, ArgumentListsKeepEveryPosition) {
  // The count comes first and the arguments follow, so four arguments give five results, and a
  // dropped trailing nil would show up as a count of 3.
  Run("function count(...) return select('#', ...), ... end");
  const std::vector<LuaValue> arguments = lua->DoString("return 'a', nil, 3, nil", "=args");
  ASSERT_EQ(arguments.size(), 4u);
  const std::vector<LuaValue> results = lua->GetGlobal<LuaFunction>("count").CallResultsWith(arguments);
  ASSERT_EQ(results.size(), 5u);
  EXPECT_EQ(results[0].Number(), 4);
  EXPECT_EQ(results[1].String(), "a");
  EXPECT_TRUE(results[2].IsNil());
  EXPECT_EQ(results[3].Number(), 3);
  EXPECT_TRUE(results[4].IsNil());
}

TEST_F(LuaStateTest, ErrorsInsideNestedCallsKeepTheirMessage) {
  // Lua -> C++ -> Lua: the inner error travels out through the bound function.
  Host::action = [&] { lua->DoString("error('deep', 0)", "=inner"); };
  const Error error = ErrorOf("Host.Run()");
  // The inner error has level 0 and so no position of its own; "unit:1:" is where the outer chunk
  // called Host.Run. Only the start is compared, leaving open what follows the message.
  EXPECT_EQ(error.Message().rfind("unit:1: Host.Run: deep", 0), 0u) << error.Message();
}

TEST_F(LuaStateTest, NativeModulesArePreloaded) {
  // A match returns the position after the matched text: three letters 'a' end at position 3,
  // which gives 4.
  EXPECT_EQ(Show("require('lpeg').match(require('lpeg').P('a') ^ 1, 'aaab')"), "4");
  EXPECT_EQ(Show("require('ffi').sizeof('int32_t')"), "4");
  EXPECT_EQ(Show("require('rapidjson').encode({1, 2})"), "\"[1,2]\"");
  EXPECT_EQ(Show("type(require('pb').load)"), "\"function\"");
  EXPECT_EQ(Show("IsNull(nil)"), "true");
}

TEST_F(LuaStateTest, TheHostLoaderServesModulesByTheNameAsWritten) {
  const std::map<std::string, std::string> modules = {
      {"FixHost/FixHost", "return 'fix host'"},
      {"ui.main", "return 'dotted'"},
      {"raises", "error('module failed')"},
      {"broken", "return +"},
  };
  std::vector<std::string> asked;
  lua->SetModuleLoader([&](const std::string& name) -> base::Result<base::Bytes> {
    // Noted before anything can fail, so that requests which end in an exception are listed too.
    asked.push_back(name);
    if (name == "throws") throw std::runtime_error("pack unreadable");
    const auto found = modules.find(name);
    if (found == modules.end()) return base::Result<base::Bytes>::Fail("no module '" + name + "' here");
    return base::ToBytes(found->second);
  });

  EXPECT_EQ(Show("require 'FixHost/FixHost'"), "\"fix host\"");
  EXPECT_EQ(Show("require 'ui.main'"), "\"dotted\"");
  // The native modules in package.preload come first: the host is not asked for them.
  EXPECT_EQ(Show("type(require('rapidjson').encode)"), "\"function\"");
  EXPECT_EQ(asked, (std::vector<std::string>{"FixHost/FixHost", "ui.main"}));

  // Required once, then served from package.loaded.
  EXPECT_EQ(Show("require 'FixHost/FixHost'"), "\"fix host\"");
  EXPECT_EQ(asked.size(), 2u);

  struct Case {
    std::string module;
    std::string fragment;
  };
  // The name is not translated: 'ui.main' exists, but 'ui/main' is another name and is missing.
  // The others fail while running, while compiling and inside the loader itself.
  const std::vector<Case> failures = {
      {"ui/main", "no module 'ui/main' here"},
      {"raises", "raises:1: module failed"},
      {"broken", "error loading module 'broken' from the host loader"},
      {"throws", "the host loader failed on module 'throws': pack unreadable"},
  };
  for (const Case& c : failures) {
    // Only a fragment is looked for, as the error carries more text around it.
    const std::string shown = Show("require '" + c.module + "'");
    EXPECT_NE(shown.find(c.fragment), std::string::npos) << shown;
  }
  EXPECT_EQ(asked.back(), "throws");
  // Without an answer from the host, the other searchers still find what they have.
  EXPECT_EQ(Show("type(require('lpeg').match)"), "\"function\"");
}

TEST_F(LuaStateTest, TheFileSearchersLookNowhereTheHostDidNotPoint) {
  EXPECT_EQ(Show("package.path"), "\"\"");
  EXPECT_EQ(Show("package.cpath"), "\"\"");
  // The current folder holds a module of that name; require must not run it.
  std::ofstream("stray_module.lua") << "return 'from the current folder'";
  // The stream above was a temporary and closed at the end of its statement, so the file is
  // complete before require runs.
  const std::string shown = Show("require 'stray_module'");
  std::filesystem::remove("stray_module.lua");
  EXPECT_NE(shown.find("module 'stray_module' not found"), std::string::npos) << shown;
}

TEST_F(LuaStateTest, OsExitHandsItsCodeToTheHost) {
  std::vector<int> codes;
  lua->SetExitHandler([&](int code) { codes.push_back(code); });
  struct Case {
    const char* call;
    int code;
  };
  // As in Lua's own os.exit, true and a missing argument mean success, 0, and false means failure,
  // 1.
  for (const Case& c :
       std::vector<Case>{{"os.exit()", 0}, {"os.exit(3)", 3}, {"os.exit(true)", 0}, {"os.exit(false)", 1}}) {
    // A handler that returns leaves the script with an error instead of running on.
    const Error error = ErrorOf(std::string(c.call) + "; reached = true");
    EXPECT_NE(std::string(error.what()).find("the host did not end the process"), std::string::npos);
    ASSERT_FALSE(codes.empty()) << c.call;
    EXPECT_EQ(codes.back(), c.code) << c.call;
  }
  // Each chunk would set this global right after its os.exit call, so nil shows that none of them
  // ran on.
  EXPECT_EQ(Show("reached"), "nil");
}

TEST_F(LuaStateTest, ReleasedReferencesWaitForTheTick) {
  const int before = UsedRegistrySlots();
  {
    std::vector<LuaTable> tables;
    for (int i = 0; i < 10; ++i) tables.push_back(lua->NewTable());
    EXPECT_EQ(UsedRegistrySlots(), before + 10);
  }
  // Destroying the ten tables has only queued their slots for release; the tick below gives them
  // back.
  EXPECT_EQ(UsedRegistrySlots(), before + 10);
  lua->Tick();
  EXPECT_EQ(UsedRegistrySlots(), before);

  // A reference dropped during a call stays until a tick outside of it.
  LuaTable kept = lua->NewTable();
  // Here both the drop and the tick happen while Host.Run is still being called from Lua, so this
  // tick must leave the slot alone.
  Host::action = [&] {
    kept = LuaTable();
    lua->Tick();
  };
  Run("Host.Run()");
  EXPECT_EQ(UsedRegistrySlots(), before + 1);
  lua->Tick();
  EXPECT_EQ(UsedRegistrySlots(), before);
}

TEST_F(LuaStateTest, CollectingGarbageFreesWhatOnlyCppHadDroppedToo) {
  // The table is reachable only through a weak value, so the entry turns nil as soon as a
  // collection finds no other reference to it.
  lua->DoString("weak = setmetatable({}, {__mode = 'v'}) weak[1] = {}", "=weak");
  {
    LuaTable held = lua->DoString("return weak[1]", "=take")[0].As<LuaTable>();
  }  // dropped by C++: its registry reference waits for a tick
  // No tick has run since the drop, so the collection has to release waiting references first;
  // otherwise the registry would keep the table alive and the entry would still be there.
  lua->CollectGarbage();
  EXPECT_TRUE(lua->DoString("return weak[1]", "=read")[0].IsNil());
}

TEST_F(LuaStateTest, CloseIsRefusedDuringACall) {
  Host::action = [&] { lua->Close(); };
  Run("Host.Run()");
  EXPECT_TRUE(lua->IsOpen());
  EXPECT_TRUE(Logged(LogLevel::Error, "cannot close while a call into it is under way"));
  // Outside any call the same request succeeds. From then on a chunk gives no results and a log
  // line instead of an Error.
  lua->Close();
  EXPECT_FALSE(lua->IsOpen());
  EXPECT_TRUE(lua->DoString("return 1", "=late").empty());
  EXPECT_TRUE(Logged(LogLevel::Error, "chunk '=late' not run: the Lua state is closed"));
  lua->Close();
}

TEST_F(LuaStateTest, ReferencesIntoAClosedStateAreLoggedNoOps) {
  Run(R"lua(
    counter = 0
    function bump() counter = counter + 1 return counter end
    data = {value = 5}
  )lua");
  // Three kinds of reference are taken from the first state: a std::function, a LuaFunction and a
  // LuaTable.
  const auto bump = lua->GetGlobal<std::function<int()>>("bump");
  const LuaFunction function = lua->GetGlobal<LuaFunction>("bump");
  const LuaTable data = lua->GetGlobal<LuaTable>("data");
  ASSERT_EQ(bump(), 1);
  const std::uint64_t old = lua->Generation();

  lua->Close();
  Open();
  // The new state uses the same names with other values, so a stale reference that reached it
  // would show: the counter would read 101, or data.value would be 7 on reading and 9 after the
  // Set.
  Run("counter = 100 data = {value = 7} function bump() counter = counter + 1 return counter end");
  ASSERT_NE(lua->Generation(), old);

  EXPECT_EQ(bump(), 0);
  EXPECT_EQ(function.Call<int>(), 0);
  EXPECT_EQ(data.Get<int>("value"), 0);
  data.Set("value", 9);
  EXPECT_FALSE(data.IsLive());
  EXPECT_EQ(Show("counter"), "100");
  EXPECT_EQ(Show("data.value"), "7");
  EXPECT_TRUE(Logged(LogLevel::Error, "closed Lua state generation " + std::to_string(old)));

  // Pushing a stale reference into the new state gives nil.
  lua->SetGlobal("stale", data);
  EXPECT_EQ(Show("stale"), "nil");
}

TEST(LuaStateDefaultsTest, AStateWithoutABinderOfItsOwnAppliesTheGlobalOne) {
  // The static initialiser runs once per process, so repeating the test does not register the
  // bindings in the global binder a second time.
  static const bool registered = [] {
    RegisterEngineBindings(Binder::Global());
    return true;
  }();
  ASSERT_TRUE(registered);
  LuaState lua;
  EXPECT_EQ(lua.DoString("return type(engine.Node), type(engine.RectTransform)", "=defaults")[1].String(),
            "table");
}

}  // namespace
}  // namespace script::testing
