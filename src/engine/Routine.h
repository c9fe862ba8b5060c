// Resumable routines: C++ coroutines that run on a component and wait for frames, time, the end of the
// frame, the next fixed step, a condition, an asynchronous operation or a nested routine.
//
//   engine::Routine Loader::IE_Load() {
//     co_await engine::NextFrame();
//     co_await engine::WaitSeconds(0.3f);
//     co_await request;             // std::shared_ptr<AsyncOperation> or a derived operation
//     co_await IE_Other();          // nested routine, run to its end
//   }
//   component.StartRoutine(IE_Load());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;
class Component;

namespace detail {

enum class WaitKind : std::uint8_t {
  None,
  Frame,
  GameSeconds,
  RealSeconds,
  EndOfFrame,
  FixedStep,
  Condition,
  Async
};

struct RoutineState;

struct RoutinePromiseBase {
  RoutineState* state = nullptr;
  std::coroutine_handle<> continuation;  // the awaiting routine, for a nested routine
};

// Records what the innermost running coroutine waits for; the scheduler resumes it when that holds.
void SuspendOn(RoutineState& state, std::coroutine_handle<> handle, WaitKind kind, double until = 0,
               std::function<bool()> condition = {}, std::shared_ptr<AsyncOperation> operation = {});
void ReportRoutineException(RoutineState* state, std::exception_ptr error);
bool RoutineFailed(const RoutineState* state);

}  // namespace detail

class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::RoutinePromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation && !detail::RoutineFailed(p.state)) return p.continuation;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { detail::ReportRoutineException(state, std::current_exception()); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle RawHandle() const { return handle_; }

  // Awaiting a routine inside another runs it as a nested routine to its end.
  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle child;
      bool await_ready() noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        child.promise().state = parent.promise().state;
        child.promise().continuation = parent;
        return child;
      }
      void await_resume() noexcept {}
    };
    return Awaiter{handle_};
  }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }
  Handle handle_;
};

// A started routine; stays valid (and reads as not running) after the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<bool> running, std::uint64_t id)
      : running_(std::move(running)), id_(id) {}
  bool IsRunning() const { return running_ && *running_; }
  bool IsNull() const { return !running_; }
  std::uint64_t Id() const { return id_; }

 private:
  std::shared_ptr<bool> running_;
  std::uint64_t id_ = 0;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  double value = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { SuspendOn(*h.promise().state, h, Kind, value); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the routine phase of the next frame.
inline detail::SimpleWait<detail::WaitKind::Frame> NextFrame() {
  return {};
}
// Resumes once this many seconds of scaled game time have passed (never in the same frame).
inline detail::SimpleWait<detail::WaitKind::GameSeconds> WaitSeconds(double seconds) {
  return {seconds};
}
// Resumes once this many seconds of unscaled real time have passed.
inline detail::SimpleWait<detail::WaitKind::RealSeconds> WaitRealSeconds(double seconds) {
  return {seconds};
}
// Resumes at the end of the current frame, after late updates.
inline detail::SimpleWait<detail::WaitKind::EndOfFrame> EndOfFrame() {
  return {};
}
// Resumes after the next fixed step.
inline detail::SimpleWait<detail::WaitKind::FixedStep> NextFixedStep() {
  return {};
}

// Resumes once the predicate holds; passes at once, without waiting a frame, when it already holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) {
    detail::SuspendOn(*h.promise().state, h, detail::WaitKind::Condition, 0, predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
