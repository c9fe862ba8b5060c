// Test names for the cases of parameterised suites. gtest shows each case as its PrintTo prints it
// (after "GetParam() =" in test lists and CTest names), and PrintedCaseName names the tests after that
// same text, so every name is stable from run to run and reads as what the case is.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace keel::test {

// The text as a test name: letters and digits stay, '-' reads "minus", '.' "_dot_", '/' "_slash_", and
// anything else becomes '_'.
std::string AsTestName(const std::string& text);

// For INSTANTIATE_TEST_SUITE_P: the case's PrintTo text, as a test name.
struct PrintedCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return AsTestName(::testing::PrintToString(info.param));
  }
};

}  // namespace keel::test
