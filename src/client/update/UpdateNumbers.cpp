#include "client/update/UpdateNumbers.h"

#include <cmath>

double UpdateNumbers::RoundTwoDecimals(double value) {
  // nearbyint rounds in the current rounding mode, which is to nearest with ties to even.
  return std::nearbyint(value * 100) / 100;
}

double UpdateNumbers::Megabytes(std::uint64_t kilobytes) {
  return RoundTwoDecimals(static_cast<float>(kilobytes) / 1024.0f);
}
