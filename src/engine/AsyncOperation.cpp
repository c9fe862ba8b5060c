/*
 * Carries an operation from Finish to its completion callbacks in two steps. Finish only queues it
 * with its world; MakeVisible later marks it done and runs the callbacks.
 */
#include "engine/AsyncOperation.h"

#include "base/Log.h"
#include "engine/World.h"

namespace engine {

AsyncOperation::AsyncOperation()
    : world_(&World::Current()),
      worldAlive_(world_->AliveToken()),
      startFrame_(world_->GetTime().frameCount) {}

AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (done_) {
    callback(*this);
  } else {
    callbacks_.push_back(std::move(callback));
  }
}

void AsyncOperation::Finish() {
  // A second call does nothing, so the operation is queued at most once.
  if (finishing_ || done_) return;
  if (!*worldAlive_) {
    base::Log::Error("AsyncOperation",
                     "An asynchronous operation finished after its world was destroyed; nothing will see it");
    return;
  }
  finishing_ = true;
  // The operation must be owned by a shared_ptr here, or shared_from_this throws.
  world_->QueueVisible(shared_from_this());
}

void AsyncOperation::MakeVisible() {
  done_ = true;
  progress_ = 1;
  // With done_ already set, a callback that calls OnCompleted runs its addition at once and leaves
  // this list alone.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) {
    base::CallLogged(
        "AsyncOperation", [&] { callback(*this); }, "Completion callback of an asynchronous operation");
  }
}

}  // namespace engine
