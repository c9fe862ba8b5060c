// Reading a script pack the size of a game's main pack into the module dictionaries, as the game start
// does before it creates the Lua state, and writing one as the build tools do.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "client/lua/ScriptPack.h"

namespace {

// About 24 MiB in 3000 modules, near the main pack of a shipped game.
constexpr int kModules = 3000;
constexpr std::size_t kModuleSize = 8 * 1024;

ScriptPack MakePack() {
  ScriptPack pack{"Y", {}};
  std::uint32_t state = 1;
  for (int i = 0; i < kModules; ++i) {
    base::Bytes bytes(kModuleSize);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(state = state * 1664525u + 1013904223u);
    pack.records.push_back({"game/module_" + std::to_string(i), std::move(bytes)});
  }
  return pack;
}

void ReadIntoDictionaries(benchmark::State& state) {
  const base::Bytes bytes = *MakePack().Write();
  for (auto _ : state) {
    ScriptPack::ModuleBytes modules;
    ScriptPack::ModuleFlags flags;
    benchmark::DoNotOptimize(ScriptPack::ReadInto(bytes, modules, flags));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadIntoDictionaries)->Unit(benchmark::kMillisecond);

void Write(benchmark::State& state) {
  const ScriptPack pack = MakePack();
  std::size_t size = 0;
  for (auto _ : state) {
    base::Result<base::Bytes> bytes = pack.Write();
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

}  // namespace
