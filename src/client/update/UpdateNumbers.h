// The numbers the update texts show: rounded to two decimals with ties to even, so that the texts read
// "1.5" for 1536 KB and "0" for 1 KB.
#pragma once

#include <cstdint>

struct UpdateNumbers {
  // Rounded to two decimals, ties to even, as the value scaled by 100 rounds.
  static double RoundTwoDecimals(double value);
  // Kilobytes as megabytes: divided by 1024 in single precision, then rounded to two decimals.
  static double Megabytes(std::uint64_t kilobytes);
};
