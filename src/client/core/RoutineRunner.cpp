/*
 * Runs routines for scripts: YieldAndCallback starts one that passes through Await and then calls
 * back. OnWake and OnDestroy maintain the shared instance that Dispose reads.
 */
#include "client/core/RoutineRunner.h"

#include <utility>

KEEL_REGISTER_COMPONENT(RoutineRunner, "RoutineRunner")

void RoutineRunner::YieldAndCallback(Yieldable toYield, std::function<void()> callback) {
  StartRoutine(IE_YieldAndCallback(std::move(toYield), std::move(callback)));
}

engine::Routine RoutineRunner::IE_YieldAndCallback(Yieldable toYield, std::function<void()> callback) {
  co_await Await(std::move(toYield));
  // Calling an empty std::function would throw, so a missing callback is skipped.
  if (callback) callback();
}

engine::Routine RoutineRunner::Await(Yieldable toYield) {
  if (auto* nested = std::get_if<engine::Routine>(&toYield)) {
    // Awaiting uses up the nested routine, hence the move out of the variant.
    co_await std::move(*nested);
  } else if (const auto* wait = std::get_if<RoutineConfig::Wait>(&toYield)) {
    co_await RoutineConfig::Await(*wait);
  } else {
    co_await engine::NextFrame();
  }
}

void RoutineRunner::Dispose() {
  if (RoutineRunner* runner = Instance()) runner->StopAllRoutines();
}

void RoutineRunner::OnWake() {
  _instance = this;
}

void RoutineRunner::OnDestroy() {
  // A runner that woke later has replaced this one as the instance and must stay registered.
  if (_instance.Get() == this) _instance.Reset();
}
