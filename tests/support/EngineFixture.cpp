/*
 * Gives each test a new world and replaces the global log sinks with a capturing one, putting a
 * console sink back afterwards.
 */
#include "EngineFixture.h"

namespace keel::test {

EngineTest::EngineTest() : log_(std::make_shared<base::CaptureLogSink>()) {
  base::Log::RemoveAllSinks();
  base::Log::AddSink(log_);
  base::Log::SetFilter(base::Log::Filter::All);
  world_ = std::make_unique<engine::World>();
}

EngineTest::~EngineTest() {
  // The world goes before the sinks, so what it logs while being destroyed is still captured.
  world_.reset();
  base::Log::RemoveAllSinks();
  base::Log::AddSink(std::make_shared<base::ConsoleLogSink>());
}

void EngineTest::Step(int count, double delta) {
  for (int i = 0; i < count; ++i) world_->Step(delta);
}

bool EngineTest::StepUntil(const std::function<bool()>& predicate, int limit, double delta) {
  for (int i = 0; i < limit; ++i) {
    if (predicate()) return true;
    world_->Step(delta);
  }
  // Tests the state after the last step too: a limit of 3 allows four checks around three steps.
  const bool held = predicate();
  EXPECT_TRUE(held) << "condition did not hold within " << limit << " frames";
  return held;
}

}  // namespace keel::test
