// The downloads' file-system work (creating, appending, hashing, moving, journal lines, list writes) on a
// thread of its own, so that no frame waits for the disk. Jobs run one at a time in the order they were
// posted: every file sees its steps in the order the main thread asked for them, and a step asked after
// another (a journal line after the move of its file) never lands first. The end of a job reaches the
// main thread in the asynchronous-operation phase of a later frame, where routines waiting for it resume.
//
// One per world (a world service). Destroying it runs what is still queued before its thread ends, so
// nothing asked for is dropped. Without a world (the process is ending) work runs at once on the thread
// that asks for it. Work must touch only what it owns or what the thread that queued it leaves alone
// until the job is done; it is destroyed on the worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/World.h"

namespace update {

// One job that the caller waits for: done once its work has run.
class FileJob : public engine::AsyncOperation {};

class FileWorker {
 public:
  using Work = std::function<void()>;

  explicit FileWorker(engine::World& world);
  ~FileWorker();
  FileWorker(const FileWorker&) = delete;
  FileWorker& operator=(const FileWorker&) = delete;

  // Main thread: queues work on the current world's worker, or runs it at once without a world.
  static void Post(Work work);
  // Main thread, with a current world: queues work; the job is done once it has run.
  static std::shared_ptr<FileJob> Run(Work work);

 private:
  struct Entry {
    Work work;
    std::shared_ptr<FileJob> job;  // null for posted work
  };

  void Queue(Entry entry);
  void Loop();
  // The frame hook: makes the jobs that ran visible.
  void HandBack();

  engine::World& world_;
  engine::World::HookId hook_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Entry> queued_;
  std::vector<std::shared_ptr<FileJob>> ran_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace update
