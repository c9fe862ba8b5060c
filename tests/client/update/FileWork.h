// Waiting for the file worker in tests: frames are stepped until the work queued so far has run and its
// jobs are visible, bounded in real time (the worker runs in real time).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/update/files/FileWorker.h"

namespace keel::test {

inline bool StepUntilDone(const std::shared_ptr<update::FileJob>& job, const std::function<void()>& step) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!job->IsDone()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the file worker did not get through its work within 20 s";
      return false;
    }
    step();
    std::this_thread::yield();
  }
  return true;
}

inline bool SettleFileWork(const std::function<void()>& step) {
  return StepUntilDone(update::FileWorker::Run([] {}), step);
}

}  // namespace keel::test
