/*
 * Checks the two conversions behind the numbers an update shows: rounding to two decimals, where a
 * tie goes to the even hundredth, and kilobytes divided by 1024 into megabytes rounded the same
 * way.
 */
#include "client/update/UpdateNumbers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace keel::test {
namespace {

TEST(UpdateNumbersTest, HalfwayHundredthsRoundToTheEvenOne) {
  // 0.125 and 0.375 are exact in binary, so they are real ties: the first goes down to 0.12, the
  // second up to 0.38.
  for (const auto& [value, rounded] : std::vector<std::pair<double, double>>{
           {0.125, 0.12}, {0.375, 0.38}, {12.5, 12.5}, {66.666666, 66.67}, {0.004, 0}, {-0.125, -0.12}}) {
    EXPECT_EQ(UpdateNumbers::RoundTwoDecimals(value), rounded) << value;
  }
}

TEST(UpdateNumbersTest, KilobytesBecomeMegabytesWithTwoDecimals) {
  for (const auto& [kilobytes, megabytes] : std::vector<std::pair<std::uint64_t, double>>{
           {1536, 1.5}, {1, 0}, {3000, 2.93}, {0, 0}, {1024 * 1024, 1024}}) {
    EXPECT_EQ(UpdateNumbers::Megabytes(kilobytes), megabytes) << kilobytes;
  }
}

}  // namespace
}  // namespace keel::test
