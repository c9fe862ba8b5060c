// What crossing the Lua bridge costs: a bound static call from Lua into C++ and a delegate call from C++
// into Lua, beside a plain Lua-to-Lua call for scale. Counters give nanoseconds per call.
#include <benchmark/benchmark.h>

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

}  // namespace
