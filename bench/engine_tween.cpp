// Per-frame cost of running many tweens at once: each frame advances every tween of the world's runner
// by the frame delta. The counter gives the cost per tween per frame; the sizes show whether it grows
// with the count. The tweens loop without end so that the count stays fixed while the benchmark runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60;

void ConcurrentTweens(benchmark::State& state, bool inSequences) {
  base::Log::RemoveAllSinks();
  auto world = std::make_unique<engine::World>();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Node& node = world->CreateNode("n");
    engine::TweenHandle move =
        engine::Tweens::LocalMove(node.GetTransform(), {100, 50, 0}, 1.0f).SetEase(engine::Ease::OutQuad);
    if (inSequences) {
      engine::Tweens::Sequence().Append(move).SetLoops(-1, engine::LoopType::Yoyo);
    } else {
      move.SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  world->Step(kFrame);  // the tweens start in the frame after the one that made them
  for (auto _ : state) world->Step(kFrame);
  state.counters["per_tween"] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TweensPerFrame(benchmark::State& state) {
  ConcurrentTweens(state, false);
}
void BM_SequencedTweensPerFrame(benchmark::State& state) {
  ConcurrentTweens(state, true);
}

BENCHMARK(BM_TweensPerFrame)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SequencedTweensPerFrame)->Arg(10000);

}  // namespace
