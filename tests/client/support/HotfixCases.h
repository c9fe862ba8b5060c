// The hot-fix slot test that every client class instantiates with its own cases: a slot found by its
// registered names and filled the way the script bridge fills it, through std::any, must replace the
// method's result.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <ostream>
#include <span>
#include <vector>

#include "ClientStatics.h"
#include "script/HotfixSlot.h"

namespace keel::test {

// A script replacement as the bridge installs it: it records the arguments it saw and returns a constant.
class RecordingFiller : public script::HotfixFiller {
 public:
  explicit RecordingFiller(std::any result) : result_(std::move(result)) {}
  std::any Call(std::span<std::any> arguments) override {
    seen.assign(arguments.begin(), arguments.end());
    return result_;
  }
  std::vector<std::any> seen;

 private:
  std::any result_;
};

struct HookCase {
  const char* className;
  const char* slotName;
  std::any replacement;
  // Calls the method and tells whether it gave the replacement.
  std::function<bool(const std::any& replacement)> callGivesReplacement;
};

inline void PrintTo(const HookCase& c, std::ostream* os) {
  *os << c.className << "." << c.slotName;
}

// Names a hook case's test after its class and slot.
inline std::string HookCaseName(const ::testing::TestParamInfo<HookCase>& info) {
  return std::string(info.param.className) + "_" + info.param.slotName;
}

template <class T>
std::function<bool(const std::any&)> Returns(std::function<T()> call) {
  return [call](const std::any& replacement) { return call() == std::any_cast<T>(replacement); };
}

class HotfixHookTest : public ClientTest, public ::testing::WithParamInterface<HookCase> {};

}  // namespace keel::test
