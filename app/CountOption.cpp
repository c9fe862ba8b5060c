/*
 * Parses a frame count and checks its range, writing problem only on failure.
 */
#include "CountOption.h"

namespace app {

std::optional<int> FrameCount(const std::string& option, const std::string& value, int least,
                              std::string& problem) {
  const std::optional<int> count = ParseNumber<int>(value);
  // ParseNumber refuses trailing text, so "12x" fails like an out-of-range count.
  if (!count || *count < least || *count > kMaxFrames) {
    problem = option;
    problem += " takes a count of frames, not ";
    problem += value;
    return std::nullopt;
  }
  return count;
}

}  // namespace app
