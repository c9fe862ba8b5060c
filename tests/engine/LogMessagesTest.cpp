/*
 * Checks how log lines travel from base::Log to the subscribers of engine::LogMessages. A line
 * logged on the main thread is delivered within the logging call, while lines from other threads
 * wait until the main thread logs or steps a frame, and keep their order. Each test registers a
 * recorder before it logs, then compares the recorded list with what it expects. Subscribers that
 * themselves log or throw have their own tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/LogMessages.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Seen {
  std::string message;
  std::string stack;
  base::LogLevel level;
  // Filled in by the callback, so it names the thread that delivers the message, not the one that
  // logged it.
  std::thread::id thread;
};

// Subscriptions last for the process, so each test's subscriber lets go of its list when the test ends.
std::shared_ptr<std::vector<Seen>> SubscribeRecorder() {
  auto seen = std::make_shared<std::vector<Seen>>();
  engine::LogMessages::Subscribe([weak = std::weak_ptr(seen)](const std::string& message,
                                                              const std::string& stack,
                                                              base::LogLevel level) {
    if (auto list = weak.lock()) list->push_back({message, stack, level, std::this_thread::get_id()});
  });
  // The caller holds the sole strong reference and must keep it for the whole test; once it is
  // dropped, the callback's lock fails and nothing more is recorded.
  return seen;
}

std::vector<std::string> Messages(const std::vector<Seen>& seen) {
  std::vector<std::string> messages;
  for (const Seen& s : seen) messages.push_back(s.message);
  return messages;
}

class LogMessagesTest : public EngineTest {};

TEST_F(LogMessagesTest, MainThreadMessagesOfEveryLevelArriveAtOnceWithTheirLineAndStack) {
  auto seen = SubscribeRecorder();
  base::Log::Info("Probe", "first {0}", 1);
  base::Log::Warning("Probe", "second");
  base::Log::Error("", "third");

  ASSERT_EQ(seen->size(), 3u);
  EXPECT_THAT(Messages(*seen), ElementsAre("Probe: first 1", "Probe: second", "third"));
  EXPECT_EQ((*seen)[0].level, base::LogLevel::Info);
  EXPECT_EQ((*seen)[1].level, base::LogLevel::Warning);
  EXPECT_EQ((*seen)[2].level, base::LogLevel::Error);
  for (const Seen& s : *seen) {
    // Several frames, one per line: the logging code, this test, the test runner, main.
    EXPECT_GT(std::count(s.stack.begin(), s.stack.end(), '\n'), 3) << s.stack;
    EXPECT_THAT(s.stack, HasSubstr("[0x"));
  }
}

TEST_F(LogMessagesTest, OtherThreadsMessagesWaitForTheNextFrameAndArriveInOrderOnTheMainThread) {
  auto seen = SubscribeRecorder();
  std::thread worker([] {
    base::Log::Info("Worker", "one");
    base::Log::Error("Worker", "two");
  });
  worker.join();
  // The join guarantees that both lines are already logged here, so an empty list means they are
  // waiting, not late.
  EXPECT_TRUE(seen->empty());

  Step();
  ASSERT_THAT(Messages(*seen), ElementsAre("Worker: one", "Worker: two"));
  for (const Seen& s : *seen) EXPECT_EQ(s.thread, std::this_thread::get_id());
  EXPECT_EQ((*seen)[1].level, base::LogLevel::Error);
}

TEST_F(LogMessagesTest, AMainThreadMessageFirstHandsOverWhatOtherThreadsWroteBefore) {
  auto seen = SubscribeRecorder();
  // No Step follows, so only the main thread's own log call can bring "early" in, and it must come
  // ahead of "late".
  std::thread([] { base::Log::Info("Worker", "early"); }).join();
  base::Log::Info("Main", "late");
  EXPECT_THAT(Messages(*seen), ElementsAre("Worker: early", "Main: late"));
}

TEST_F(LogMessagesTest, WhatASubscriberLogsFollowsItsMessageAndCannotFeedItself) {
  auto seen = SubscribeRecorder();
  auto echo = std::make_shared<bool>(true);
  engine::LogMessages::Subscribe(
      [weak = std::weak_ptr(echo)](const std::string& message, const std::string&, base::LogLevel) {
        // Logging "ping" makes this log "Echo: heard Probe: ping", which is delivered in turn and
        // echoed once more; that third line must not be delivered, or the echo would go on
        // forever.
        if (weak.lock()) base::Log::Info("Echo", "heard " + message);
      });

  base::Log::Info("Probe", "ping");

  // The echo of the echo reaches the sinks, not the subscribers.
  EXPECT_THAT(Messages(*seen), ElementsAre("Probe: ping", "Echo: heard Probe: ping"));
  EXPECT_TRUE(Logged(base::LogLevel::Info, "Echo: heard Echo: heard Probe: ping"));
}

TEST_F(LogMessagesTest, ASubscriberThatThrowsIsLoggedAndTheOthersAreStillTold) {
  auto armed = std::make_shared<bool>(true);
  engine::LogMessages::Subscribe(
      [weak = std::weak_ptr(armed)](const std::string&, const std::string&, base::LogLevel) {
        if (weak.lock()) throw std::runtime_error("subscriber broke");
      });
  // Subscribed after the thrower, so an exception that ended the round early could leave this list
  // empty.
  auto seen = SubscribeRecorder();

  base::Log::Info("Probe", "ping");

  EXPECT_TRUE(Logged(base::LogLevel::Error, "a log subscriber failed: subscriber broke"));
  ASSERT_FALSE(seen->empty());
  EXPECT_EQ(seen->front().message, "Probe: ping");
}

}  // namespace
}  // namespace keel::test
