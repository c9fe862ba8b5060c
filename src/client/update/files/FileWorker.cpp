/*
 * Runs queued closures one after another on a single thread and reports finished jobs back through
 * a frame hook. An entry goes from queued_ to the worker, and its job, if it has one, then waits
 * in ran_ until HandBack finishes it. One mutex guards both containers and the stop flag.
 */
#include "client/update/files/FileWorker.h"

#include <exception>
#include <utility>

#include "base/Log.h"

namespace update {

FileWorker::FileWorker(engine::World& world) : world_(world) {
  hook_ = world_.AddFrameHook(engine::FramePhase::AsyncOperations, [this] { HandBack(); });
  // Started last, once the members that the loop uses are ready.
  thread_ = std::thread([this] { Loop(); });
}

FileWorker::~FileWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  world_.RemoveFrameHook(hook_);
}

void FileWorker::Post(Work work) {
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) {
    base::CallLogged("FileWorker", work, "file work after the world ended");
    return;
  }
  world->Service<FileWorker>().Queue({std::move(work), nullptr});
}

std::shared_ptr<FileJob> FileWorker::Run(Work work) {
  auto job = std::make_shared<FileJob>();
  engine::World::Current().Service<FileWorker>().Queue({std::move(work), job});
  return job;
}

void FileWorker::Queue(Entry entry) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(entry));
  }
  wake_.notify_one();
}

void FileWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    // Stopping waits for the queue to empty: what was asked for is done.
    if (queued_.empty()) return;
    Entry entry = std::move(queued_.front());
    queued_.pop_front();
    // Work runs unlocked, so other threads can go on queueing meanwhile.
    lock.unlock();
    base::CallLogged("FileWorker", entry.work, "file work");
    // Releases the closure's captures on this thread before the job can be seen as done.
    entry.work = nullptr;
    lock.lock();
    if (entry.job) ran_.push_back(std::move(entry.job));
  }
}

void FileWorker::HandBack() {
  std::vector<std::shared_ptr<FileJob>> ran;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets Finish run without the lock, so code it resumes may queue more work.
    ran.swap(ran_);
  }
  for (const std::shared_ptr<FileJob>& job : ran) job->Finish();
}

}  // namespace update
