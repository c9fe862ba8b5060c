// An operation that finishes later (a web request, a scene load, a bundle open). Its completion becomes
// visible in the asynchronous-operation phase of a frame, never in the frame that started it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class World;

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  // Binds to the current world: completion is delivered by its frame loop.
  AsyncOperation();
  virtual ~AsyncOperation();
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : progress_; }
  // Called when the operation becomes visible as done; at once when it already is.
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

  // Producer side. Finish() may be called at any time on the main thread; the frame loop makes it
  // visible in the next asynchronous-operation phase that is later than the starting frame.
  void SetProgress(float progress) { progress_ = progress; }
  void Finish();
  bool IsFinishing() const { return finishing_; }
  std::int64_t StartFrame() const { return startFrame_; }

 private:
  friend class World;
  void MakeVisible();

  World* world_;
  std::shared_ptr<const bool> worldAlive_;
  std::int64_t startFrame_;
  float progress_ = 0;
  bool finishing_ = false;
  bool done_ = false;
  std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

namespace detail {
struct AsyncWait {
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->IsDone(); }
  void await_suspend(Routine::Handle h) {
    SuspendOn(*h.promise().state, h, WaitKind::Async, 0, {}, operation);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

template <class T, class = std::enable_if_t<std::is_base_of_v<AsyncOperation, T>>>
detail::AsyncWait operator co_await(const std::shared_ptr<T>& operation) {
  return detail::AsyncWait{operation};
}

}  // namespace engine
