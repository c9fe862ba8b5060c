// What a hot-fix slot costs a method: empty (the shipped case) against no slot at all, and filled.
#include <benchmark/benchmark.h>

#include "script/HotfixRegistry.h"
#include "script/HotfixSlot.h"

namespace {

// Times one addition with and without a hot-fix slot in front of it, then with the slot filled by
// a lambda that subtracts. Both methods are noinline, so each run pays for a real call and the
// first two differ by the slot alone.
class Counter {
 public:
  [[gnu::noinline]] int PlainAdd(int step) {
    total += step;
    return total;
  }
  [[gnu::noinline]] int HotfixedAdd(int step) {
    KEEL_HOTFIX(Counter, Hotfix0_HotfixedAdd, step);
    total += step;
    return total;
  }

  int total = 0;
  KEEL_HOTFIX_SLOT(Hotfix0_HotfixedAdd, int(Counter*, int));
};
KEEL_REGISTER_HOTFIX(Counter, Hotfix0_HotfixedAdd);

void PlainMethod(benchmark::State& state) {
  Counter counter;
  for (auto _ : state) benchmark::DoNotOptimize(counter.PlainAdd(1));
}
BENCHMARK(PlainMethod);

void EmptySlot(benchmark::State& state) {
  Counter counter;
  for (auto _ : state) benchmark::DoNotOptimize(counter.HotfixedAdd(1));
}
BENCHMARK(EmptySlot);

void FilledSlot(benchmark::State& state) {
  Counter::Hotfix0_HotfixedAdd.Fill([](Counter* self, int step) { return self->total -= step; });
  Counter counter;
  for (auto _ : state) benchmark::DoNotOptimize(counter.HotfixedAdd(1));
  // The slot belongs to the class, not to counter, so a lambda left in it would outlast this run.
  Counter::Hotfix0_HotfixedAdd.Clear();
}
BENCHMARK(FilledSlot);

}  // namespace
