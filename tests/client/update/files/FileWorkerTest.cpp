#include "client/update/files/FileWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using keel::test::EngineTest;
using update::FileWorker;

class FileWorkerTest : public EngineTest {
 protected:
  // Steps frames until the job is visible, bounded in real time: the worker runs in real time.
  bool StepUntilDone(const std::shared_ptr<update::FileJob>& job) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!job->IsDone() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::yield();
    }
    return job->IsDone();
  }
};

TEST_F(FileWorkerTest, RunsWorkInTheOrderAskedAndHandsJobsBackInALaterFrame) {
  std::vector<int> order;  // written on the worker only, read once its jobs are done
  std::atomic<bool> ran = false;
  for (int i = 0; i < 50; ++i) FileWorker::Post([&order, i] { order.push_back(i); });
  const auto job = FileWorker::Run([&order, &ran] {
    order.push_back(50);
    ran = true;
  });
  // However fast the worker is, the end of a job never shows in the frame that queued it.
  while (!ran) std::this_thread::yield();
  EXPECT_FALSE(job->IsDone());
  const std::int64_t queuedIn = world().GetTime().frameCount;
  Step();
  EXPECT_TRUE(StepUntilDone(job));
  EXPECT_GT(world().GetTime().frameCount, queuedIn);
  std::vector<int> expected;
  for (int i = 0; i <= 50; ++i) expected.push_back(i);
  EXPECT_EQ(order, expected);
}

TEST_F(FileWorkerTest, AFailingJobIsLoggedAndTheNextOnesStillRun) {
  bool ran = false;
  FileWorker::Post([] { throw std::runtime_error("disk gone"); });
  const auto failing = FileWorker::Run([] { throw std::runtime_error("disk gone again"); });
  const auto next = FileWorker::Run([&ran] { ran = true; });
  ASSERT_TRUE(StepUntilDone(next));
  EXPECT_TRUE(failing->IsDone()) << "a failed job still ends";
  EXPECT_TRUE(ran);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "disk gone again"));
}

TEST_F(FileWorkerTest, AWorldGoingAwayRunsWhatWasStillQueued) {
  int ran = 0;
  std::atomic<bool> release = false;
  {
    engine::World other;
    // Holds the worker until everything is queued, so the queue is full when the world goes.
    FileWorker::Post([&release] {
      while (!release) std::this_thread::yield();
    });
    for (int i = 0; i < 100; ++i) FileWorker::Post([&ran] { ++ran; });
    release = true;
  }
  EXPECT_EQ(ran, 100);
}

TEST(FileWorkerWithoutWorld, RunsWorkAtOnceOnTheAskingThread) {
  ASSERT_EQ(engine::World::CurrentOrNull(), nullptr);
  std::thread::id ranOn;
  FileWorker::Post([&ranOn] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
