// Keeps the running routines of a world and resumes each one in the frame phase its wait belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class World;

namespace detail {
struct RoutineState {
  std::uint64_t id = 0;
  World* world = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<Anchor> ownerAnchor;
  Routine root;
  std::shared_ptr<bool> running;
  std::coroutine_handle<> resumePoint;
  WaitKind wait = WaitKind::None;  // None once the routine runs or has finished
  double until = 0;
  std::int64_t waitFrame = 0;
  std::uint64_t waitSerial = 0;
  std::function<bool()> condition;
  std::shared_ptr<AsyncOperation> operation;
  bool executing = false;
  bool stopRequested = false;
  bool failed = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(Component& owner);
  size_t Count() const { return routines_.size(); }

  // Frame phases.
  void ResumeFrameWaits();
  void ResumeAsyncWaits();
  void ResumeFixedStepWaits();
  void ResumeEndOfFrameWaits();

  // Called by the waits themselves.
  void Suspend(detail::RoutineState& state, std::coroutine_handle<> handle, detail::WaitKind kind,
               double value, std::function<bool()> condition, std::shared_ptr<AsyncOperation> operation);

 private:
  template <class Ready>
  void ResumeWhere(std::initializer_list<detail::WaitKind> kinds, Ready ready);
  void SetWait(detail::RoutineState& state, detail::WaitKind kind);
  void Resume(detail::RoutineState& state);
  void Finish(detail::RoutineState& state);
  void Collect();

  World& world_;
  std::vector<std::unique_ptr<detail::RoutineState>> routines_;
  std::uint64_t nextId_ = 1;
  std::uint64_t waitSerial_ = 0;
  bool needsCollect_ = false;
  // Routines per wait kind: a phase that no routine waits for skips its pass over all of them.
  std::array<size_t, static_cast<size_t>(detail::WaitKind::Async) + 1> waiting_{};
};

}  // namespace engine
