// What crossing the Lua bridge costs: a bound static call from Lua into C++ and a delegate call from C++
// into Lua, beside a plain Lua-to-Lua call for scale. Counters give nanoseconds per call.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <functional>

#include "script/Class.h"
#include "script/LuaState.h"

namespace {

struct Maths {
  static int Add(int a, int b) { return a + b; }
};

constexpr int kCallsPerRun = 1000;

// Runs `add` kCallsPerRun times inside Lua per iteration, so that the C++-to-Lua entry is spread thin.
void LoopInLua(benchmark::State& state, const char* add) {
  script::Binder binder;
  script::Class<Maths>(binder, "Maths").StaticFunction("Add", &Maths::Add);
  script::LuaState lua(binder);
  lua.DoString(std::string("local function lua_add(a, b) return a + b end\n"
                           "function run(n) local add, s = ") +
                   add + ", 0 for i = 1, n do s = add(s, 1) end return s end",
               "=bench");
  const auto run = lua.GetGlobal<script::LuaFunction>("run");
  for (auto _ : state) benchmark::DoNotOptimize(run.Call<int>(kCallsPerRun));
  state.counters["per call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCallsPerRun,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void LuaCallFromLua(benchmark::State& state) {
  LoopInLua(state, "lua_add");
}
BENCHMARK(LuaCallFromLua);

void BoundStaticCallFromLua(benchmark::State& state) {
  LoopInLua(state, "Maths.Add");
}
BENCHMARK(BoundStaticCallFromLua);

void DelegateCallFromCpp(benchmark::State& state) {
  script::Binder binder;
  script::LuaState lua(binder);
  lua.DoString("function inc(x) return x + 1 end", "=bench");
  const auto inc = lua.GetGlobal<std::function<int(int)>>("inc");
  int x = 0;
  for (auto _ : state) x = inc(x);
  benchmark::DoNotOptimize(x);
  state.counters["per call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DelegateCallFromCpp);

// The limit of the delegate call: the same function called with the raw C API, without a traceback
// handler or any check.
void BarePcallFromCpp(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  luaL_dostring(L, "function inc(x) return x + 1 end");
  lua_getglobal(L, "inc");
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_Integer x = 0;
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushinteger(L, x);
    if (lua_pcall(L, 1, 1, 0) != 0) state.SkipWithError(lua_tostring(L, -1));
    x = lua_tointeger(L, -1);
    lua_pop(L, 1);
  }
  benchmark::DoNotOptimize(x);
  lua_close(L);
  state.counters["per call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BarePcallFromCpp);

}  // namespace
