// Per-frame cost of the frame loop: updates, routines waiting a frame or seconds, and handle checks.
// Each frame benchmark runs at several sizes so that a cost growing faster than the count shows; the
// counters give the cost per component or routine per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/Log.h"
#include "engine/Node.h"
#include "engine/RoutineScheduler.h"
#include "engine/World.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Counter : public engine::Component {
  KEEL_COMPONENT(Counter, engine::Component)

 public:
  int updates = 0;

 protected:
  void OnUpdate() override { ++updates; }
};

// Names the protected callback publicly, so the bare loop below calls it through the base like the frame
// loop does: `&UpdateAccess::OnUpdate` is a pointer to engine::Component's virtual member.
struct UpdateAccess : engine::Component {
  using engine::Component::OnUpdate;
};

KEEL_REGISTER_COMPONENT(Counter, "bench.Counter");

// A world without log sinks, so that nothing the loop might log costs console time.
std::unique_ptr<engine::World> QuietWorld() {
  base::Log::RemoveAllSinks();
  return std::make_unique<engine::World>();
}

void ReportPerFrame(benchmark::State& state, const char* name, std::int64_t count) {
  // Seconds per item per frame; the console shows it with an SI prefix (n for nanoseconds).
  state.counters[name] =
      benchmark::Counter(static_cast<double>(count),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StepFrames(benchmark::State& state, engine::World& world) {
  world.Step(kFrame);  // the first frame starts components and drops callbacks nobody overrides
  world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
}

void BM_EmptyFrame(benchmark::State& state) {
  auto world = QuietWorld();
  StepFrames(state, *world);
}
BENCHMARK(BM_EmptyFrame);

void BM_ComponentUpdates(benchmark::State& state) {
  const auto count = state.range(0);
  auto world = QuietWorld();
  std::vector<Counter*> counters;
  for (std::int64_t i = 0; i < count; ++i) counters.push_back(world->CreateNode("n").AddComponent<Counter>());
  StepFrames(state, *world);
  benchmark::DoNotOptimize(counters.back()->updates);
  ReportPerFrame(state, "per_component", count);
}
BENCHMARK(BM_ComponentUpdates)->Arg(1'000)->Arg(10'000)->Arg(100'000);

// The limit of the above: the same components' update called in a bare loop of virtual calls.
void BM_BareVirtualCalls(benchmark::State& state) {
  const auto count = state.range(0);
  auto world = QuietWorld();
  std::vector<engine::Component*> components;
  for (std::int64_t i = 0; i < count; ++i)
    components.push_back(world->CreateNode("n").AddComponent<Counter>());
  void (engine::Component::*update)() = &UpdateAccess::OnUpdate;
  benchmark::DoNotOptimize(update);
  for (auto _ : state) {
    for (engine::Component* c : components) (c->*update)();
    benchmark::ClobberMemory();
  }
  ReportPerFrame(state, "per_component", count);
}
BENCHMARK(BM_BareVirtualCalls)->Arg(1'000)->Arg(10'000)->Arg(100'000);

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame();
}

engine::Routine WaitLong() {
  co_await engine::WaitSeconds(1e9);
}

// Routines spread over hosts the way scripts start them: a few per component.
template <engine::Routine (*Body)()>
void BM_Routines(benchmark::State& state) {
  constexpr int kPerHost = 4;
  const auto count = state.range(0);
  auto world = QuietWorld();
  engine::Component* host = nullptr;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kPerHost == 0) host = world->CreateNode("host").AddComponent<engine::Component>();
    host->StartRoutine(Body());
  }
  StepFrames(state, *world);
  if (world->Routines().Count() != static_cast<size_t>(count)) state.SkipWithError("routines ended early");
  ReportPerFrame(state, "per_routine", count);
}
BENCHMARK(BM_Routines<EveryFrame>)->Name("BM_RoutinesWaitingAFrame")->Arg(1'000)->Arg(10'000)->Arg(100'000);
BENCHMARK(BM_Routines<WaitLong>)->Name("BM_RoutinesWaitingSeconds")->Arg(1'000)->Arg(10'000)->Arg(100'000);

void BM_RefLiveness(benchmark::State& state) {
  auto world = QuietWorld();
  engine::Node& live = world->CreateNode("live");
  engine::Node& gone = world->CreateNode("gone");
  const engine::Ref<engine::Node> liveRef(live), goneRef(gone);
  world->DestroyImmediate(gone);
  const bool checkLive = state.range(0) != 0;
  const engine::Ref<engine::Node>& ref = checkLive ? liveRef : goneRef;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ref);
    bool alive = static_cast<bool>(ref);
    benchmark::DoNotOptimize(alive);
  }
  state.SetLabel(checkLive ? "live" : "destroyed");
}
BENCHMARK(BM_RefLiveness)->Arg(1)->Arg(0);

}  // namespace
