// CPU time from process start to main.LuaStart on the sample package, split by stage: keel run on a data
// folder a first run has unpacked, with the version check answering that nothing is new (no unpacking,
// no download). Each iteration is one process; its timeline gives the CPU time of every stage, reported
// as counters in milliseconds, and the iteration time is their sum up to main.LuaStart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>

#include "BootHarness.h"

namespace {

constexpr std::chrono::seconds kRunLimit(60);

// The CPU seconds of each stage before the scripts run, from keel run's timeline: rows
// "  NAME   WALL s   CPU s   FRAMES" after the heading, up to "scripts running" or "total".
std::map<std::string, double> StageCpu(const std::string& output) {
  std::map<std::string, double> stages;
  std::istringstream lines(output);
  bool inTimeline = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("boot timeline")) {
      inTimeline = true;
      continue;
    }
    if (!inTimeline || !line.starts_with("  ")) continue;
    const std::size_t wallEnd = line.find(" s ");
    const std::size_t cpuEnd = wallEnd == std::string::npos ? wallEnd : line.find(" s ", wallEnd + 3);
    if (cpuEnd == std::string::npos) continue;
    const std::size_t wallStart = line.rfind(' ', wallEnd - 1);
    std::string name = line.substr(2, wallStart - 2);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (name == "total" || name == "scripts running") break;
    stages[name] += std::stod(line.substr(wallEnd + 3, cpuEnd - wallEnd - 3));
  }
  return stages;
}

void BM_BootToLuaStart(benchmark::State& state) {
  keel::test::BootHarness game;
  if (!game.Problem().empty()) {
    state.SkipWithError(game.Problem().c_str());
    return;
  }
  keel::test::ChildProcess unpacking = game.StartRun();
  if (unpacking.WaitForExit(kRunLimit) != 0) {
    state.SkipWithError(("the first run failed:\n" + game.TakeOutput()).c_str());
    return;
  }
  game.TakeOutput();
  std::map<std::string, double> sums;
  for (auto _ : state) {
    keel::test::ChildProcess run = game.StartRun();
    if (run.WaitForExit(kRunLimit) != 0) {
      state.SkipWithError(("a run failed:\n" + game.TakeOutput()).c_str());
      return;
    }
    double total = 0;
    for (const auto& [stage, cpu] : StageCpu(game.TakeOutput())) {
      sums[stage] += cpu;
      total += cpu;
    }
    state.SetIterationTime(total);
  }
  for (const auto& [stage, cpu] : sums)
    state.counters[stage + " ms"] = benchmark::Counter(cpu * 1000 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_BootToLuaStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
