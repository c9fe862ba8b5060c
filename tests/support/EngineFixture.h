// The engine fixture: a fresh world per test, stepped with a fixed delta, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "base/Log.h"
#include "engine/World.h"

namespace keel::test {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrameDelta = 0.02;

  EngineTest();
  ~EngineTest() override;

  engine::World& world() { return *world_; }
  // Steps `count` frames of `delta` seconds each.
  void Step(int count = 1, double delta = kFrameDelta);
  // Steps frames until the predicate holds; fails the test after `limit` frames.
  bool StepUntil(const std::function<bool()>& predicate, int limit = 1000, double delta = kFrameDelta);

  base::CaptureLogSink& log() { return *log_; }
  bool Logged(base::LogLevel level, std::string_view fragment) const {
    return log_->Contains(level, fragment);
  }
  size_t ErrorCount() const { return log_->Count(base::LogLevel::Error); }

 private:
  std::shared_ptr<base::CaptureLogSink> log_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace keel::test
