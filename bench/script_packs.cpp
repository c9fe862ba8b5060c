// Reading an enciphered script pack into the script host and handing its modules out as the game start
// does, and what the chunk layer (gzip, then XXTEA) costs over plain gzip decoding of the same modules.
// Throughput counts the modules' plain bytes, so every figure compares with the others.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "client/files/ZipHelper.h"
#include "client/lua/GameLua.h"
#include "client/lua/ScriptPack.h"
#include "engine/World.h"

namespace {

constexpr int kModules = 5000;
constexpr std::size_t kModuleSize = 2 * 1024;

std::string ModuleName(int index) {
  return "game/module_" + std::to_string(index);
}

// Lua source of exactly kModuleSize bytes: functions with varying constants, as compressible as game code.
base::Bytes ModuleSource(int index, std::uint32_t& seed) {
  const std::string end = "return M\n";
  std::string source = "local M = {id = " + std::to_string(index) + "}\n";
  for (int function = 0;; ++function) {
    seed = seed * 1664525u + 1013904223u;
    const std::string next = "function M.step" + std::to_string(function) +
                             "(state, value)\n  state.total = (state.total or 0) + value * " +
                             std::to_string(seed % 977) + "\n  return state.total > " +
                             std::to_string(seed % 10007) + "\nend\n";
    if (source.size() + next.size() + end.size() + 3 > kModuleSize) break;
    source += next;
  }
  source += end;
  // A comment line fills up to the size.
  source += "--" + std::string(kModuleSize - source.size() - 3, '-') + "\n";
  return base::ToBytes(source);
}

struct Modules {
  std::vector<base::Bytes> plain;
  std::vector<base::Bytes> chunked;
  std::vector<base::Bytes> gzipped;
  base::Bytes pack;
};

const Modules& TestModules() {
  static const Modules modules = [] {
    Modules m;
    ScriptPack pack{"Y", {}};
    std::uint32_t seed = 7;
    for (int i = 0; i < kModules; ++i) {
      m.plain.push_back(ModuleSource(i, seed));
      m.chunked.push_back(ZipHelper::Compress(m.plain.back()));
      m.gzipped.push_back(ZipHelper::GZip(m.plain.back()));
      pack.records.push_back({ModuleName(i), m.chunked.back()});
    }
    // The entry module requires every other one, as a game's start-up pulls its modules in.
    const std::string main =
        "main = {}\nfor i = 0, " + std::to_string(kModules - 1) + " do require('game/module_' .. i) end\n";
    pack.records.push_back({"main", ZipHelper::Compress(base::ToBytes(main))});
    pack.records.push_back({"FixHost/FixHost", ZipHelper::Compress(base::ToBytes("-- no fixes\n"))});
    m.pack = *pack.Write();
    return m;
  }();
  return modules;
}

void CountPlainBytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kModules * kModuleSize));
}

// InputBytes, then the loader's hand-out of every module with its chunk layer removed.
void InputBytesAndHandOut(benchmark::State& state) {
  const Modules& modules = TestModules();
  GameLua& host = GameLua::Instance();
  for (auto _ : state) {
    host.InputBytes(modules.pack, true);
    for (int i = 0; i < kModules; ++i) benchmark::DoNotOptimize(host.LoadLua(ModuleName(i)));
  }
  CountPlainBytes(state);
  state.counters["pack_bytes"] = static_cast<double>(modules.pack.size());
}
BENCHMARK(InputBytesAndHandOut)->Unit(benchmark::kMillisecond);

// InputBytes, then Init, whose main requires every module: the hand-out plus Lua compiling and running
// each module.
void InputBytesAndRequire(benchmark::State& state) {
  const Modules& modules = TestModules();
  base::Log::RemoveAllSinks();
  engine::World world;
  GameLua& host = GameLua::Instance();
  for (auto _ : state) {
    host.InputBytes(modules.pack, true);
    host.Init();
    state.PauseTiming();
    host.Dispose();
    state.ResumeTiming();
  }
  CountPlainBytes(state);
}
BENCHMARK(InputBytesAndRequire)->Unit(benchmark::kMillisecond);

void ChunkLayer(benchmark::State& state) {
  const Modules& modules = TestModules();
  for (auto _ : state) {
    for (const base::Bytes& module : modules.chunked) benchmark::DoNotOptimize(ZipHelper::Decompress(module));
  }
  CountPlainBytes(state);
}
BENCHMARK(ChunkLayer)->Unit(benchmark::kMillisecond);

void PlainGzip(benchmark::State& state) {
  const Modules& modules = TestModules();
  for (auto _ : state) {
    for (const base::Bytes& module : modules.gzipped) benchmark::DoNotOptimize(ZipHelper::UnGZip(module));
  }
  CountPlainBytes(state);
}
BENCHMARK(PlainGzip)->Unit(benchmark::kMillisecond);

}  // namespace
