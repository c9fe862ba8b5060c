/*
 * Collects jobs under a mutex and runs them from a frame hook of the current world, with one
 * mailbox kept per world.
 */
#include "client/net/detail/MainThreadMailbox.h"

#include "base/Log.h"

namespace net::detail {

std::shared_ptr<MainThreadMailbox> MainThreadMailbox::ForCurrentWorld() {
  static std::weak_ptr<const bool> world;
  static std::shared_ptr<MainThreadMailbox> mailbox;
  engine::World& current = engine::World::Current();
  const std::shared_ptr<const bool> alive = world.lock();
  // An expired token locks to null and so differs from the new world's; a token that reads false
  // also forces a new mailbox and hook.
  if (!mailbox || alive != current.AliveToken() || !*alive) {
    mailbox = std::make_shared<MainThreadMailbox>();
    world = current.AliveToken();
    // The hook lives as long as the world; it holds the mailbox so that jobs never outlive it.
    current.AddFrameHook(engine::FramePhase::AsyncOperations, [box = mailbox] { box->RunPosted(); });
  }
  return mailbox;
}

void MainThreadMailbox::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
}

void MainThreadMailbox::RunPosted() {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets jobs run unlocked, so a job may call Post without deadlock; what
    // it posts waits for the next run.
    jobs.swap(jobs_);
  }
  for (const std::function<void()>& job : jobs)
    base::CallLogged("MainThreadMailbox", job, "a job from another thread");
}

}  // namespace net::detail
