/*
 * Runs coroutines on behalf of components. Starting one runs it at once up to its first wait; the
 * wait comes back through Suspend, which notes where to go on and what for, and a later pass of
 * the matching frame phase resumes it. Finishing clears the shared running flag and destroys the
 * coroutine frames but leaves the entry in the list, so loops over the list may finish routines;
 * Collect erases such entries when a pass ends.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/AsyncOperation.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

namespace detail {

// For the timed kinds `until` holds a duration here; Suspend turns it into a point in time.
void SuspendOn(RoutineState& state, std::coroutine_handle<> handle, WaitKind kind, double until,
               std::function<bool()> condition, std::shared_ptr<AsyncOperation> operation) {
  state.world->Routines().Suspend(state, handle, kind, until, std::move(condition), std::move(operation));
}

void ReportRoutineException(RoutineState* state, std::exception_ptr error) {
  const std::string what = base::ExceptionText(error);
  if (!state) {
    base::Log::Error("RoutineScheduler", "Routine failed before it was started: " + what);
    return;
  }
  state->failed = true;
  std::string where = "a destroyed component";
  if (state->ownerAnchor->object) {
    where = state->owner->GetType().name + " of node '" + state->owner->GetNode().Name() + "'";
  }
  base::Log::Error("RoutineScheduler", "Routine on " + where + " failed: " + what);
}

bool RoutineFailed(const RoutineState* state) {
  return state && state->failed;
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : routines_) *r->running = false;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->world = &world_;
  state->owner = &owner;
  state->ownerAnchor = owner.Anchor();
  state->running = std::make_shared<bool>(true);
  state->resumePoint = routine.RawHandle();
  routine.RawHandle().promise().state = state.get();
  state->root = std::move(routine);
  RoutineHandle handle(state->running, state->id);
  // The state lives on the heap, so this reference holds even if the routine starts others and the
  // vector grows.
  RoutineState& ref = *state;
  routines_.push_back(std::move(state));
  // Counted before the first resume, because a routine that never waits finishes inside it and is
  // counted down there.
  ++owner.routineCount_;
  Resume(ref);
  return handle;
}

void RoutineScheduler::Suspend(RoutineState& state, std::coroutine_handle<> handle, WaitKind kind,
                               double value, std::function<bool()> condition,
                               std::shared_ptr<AsyncOperation> operation) {
  const Time& time = world_.GetTime();
  state.resumePoint = handle;
  SetWait(state, kind);
  // The frame keeps frame waits from ending in the frame they began; the serial keeps a pass from
  // resuming a wait made during it.
  state.waitFrame = time.frameCount;
  state.waitSerial = ++waitSerial_;
  state.condition = std::move(condition);
  state.operation = std::move(operation);
  switch (kind) {
    case WaitKind::GameSeconds:
      state.until = time.time + value;
      break;
    case WaitKind::RealSeconds:
      state.until = time.realtimeSinceStartup + value;
      break;
    default:
      state.until = 0;
  }
}

// Keeps the counts in step with the waits, so change a routine's wait through here alone; None is
// not counted.
void RoutineScheduler::SetWait(RoutineState& state, WaitKind kind) {
  if (state.wait != WaitKind::None) --waiting_[static_cast<size_t>(state.wait)];
  if (kind != WaitKind::None) ++waiting_[static_cast<size_t>(kind)];
  state.wait = kind;
}

void RoutineScheduler::Resume(RoutineState& state) {
  // Cleared before resuming, since the routine may register its next wait before resume() returns.
  SetWait(state, WaitKind::None);
  state.condition = nullptr;
  state.operation.reset();
  state.executing = true;
  state.resumePoint.resume();
  state.executing = false;
  // The root decides, as the resume point may be a nested coroutine. A stop requested while it ran
  // takes effect here, dropping any wait just made.
  if (state.failed || state.stopRequested || state.root.RawHandle().done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
  if (!*state.running) return;
  *state.running = false;
  SetWait(state, WaitKind::None);
  if (state.ownerAnchor->object) --state.owner->routineCount_;
  state.root = Routine();  // destroys the coroutine frames, nested ones included
  needsCollect_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (!handle.IsRunning()) return;
  for (auto& r : routines_) {
    if (r->id != handle.Id()) continue;
    // A coroutine must not be destroyed while it runs, so Resume finishes this one when control
    // returns.
    if (r->executing) {
      r->stopRequested = true;
    } else {
      Finish(*r);
    }
    return;
  }
}

void RoutineScheduler::StopAll(Component& owner) {
  for (auto& r : routines_) {
    if (r->owner != &owner || !*r->running) continue;
    if (r->executing) {
      r->stopRequested = true;
    } else {
      Finish(*r);
    }
  }
}

// `kinds` serves just the early exit; the loop offers `ready` waits of other kinds too, so `ready`
// must check the kind itself.
template <class Ready>
void RoutineScheduler::ResumeWhere(std::initializer_list<WaitKind> kinds, Ready ready) {
  size_t candidates = 0;
  for (WaitKind kind : kinds) candidates += waiting_[static_cast<size_t>(kind)];
  if (candidates == 0) {
    Collect();
    return;
  }
  // Only waits registered before this pass began are candidates, so a routine that waits again while
  // being resumed goes on in a later pass. Routines started during the pass are appended and skipped.
  // A finished routine waits for nothing, so the wait alone tells the candidates.
  const std::uint64_t serialLimit = waitSerial_;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.wait == WaitKind::None || r.executing || r.waitSerial > serialLimit) continue;
    if (ready(r)) Resume(r);
  }
  Collect();
}

void RoutineScheduler::ResumeFrameWaits() {
  constexpr double kEpsilon = 1e-9;  // accumulated frame deltas must not miss a target by rounding
  const Time& time = world_.GetTime();
  const auto ready = [&](RoutineState& r) {
    // A wait made in frame 7 is first ready in frame 8, even one of zero seconds.
    if (r.waitFrame >= time.frameCount) return false;
    switch (r.wait) {
      case WaitKind::Frame:
        return true;
      case WaitKind::GameSeconds:
        return time.time + kEpsilon >= r.until;
      case WaitKind::RealSeconds:
        return time.realtimeSinceStartup + kEpsilon >= r.until;
      case WaitKind::Condition:
        try {
          return r.condition();
        } catch (...) {
          // A throwing condition ends its routine. The coroutine is suspended here, so its frames
          // can be destroyed at once.
          detail::ReportRoutineException(&r, std::current_exception());
          Finish(r);
          return false;
        }
      default:
        return false;
    }
  };
  ResumeWhere({WaitKind::Frame, WaitKind::GameSeconds, WaitKind::RealSeconds, WaitKind::Condition}, ready);
}

void RoutineScheduler::ResumeAsyncWaits() {
  ResumeWhere({WaitKind::Async},
              [](RoutineState& r) { return r.wait == WaitKind::Async && r.operation->IsDone(); });
}

void RoutineScheduler::ResumeFixedStepWaits() {
  // No frame check: several fixed-step passes in one frame can each resume the same routine once.
  ResumeWhere({WaitKind::FixedStep}, [](RoutineState& r) { return r.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
  ResumeWhere({WaitKind::EndOfFrame}, [](RoutineState& r) { return r.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Collect() {
  if (!needsCollect_) return;
  needsCollect_ = false;
  std::erase_if(routines_, [](const auto& r) { return !*r->running && !r->executing; });
}

}  // namespace engine
