/*
 * Cuts an input in two, aborts on a broken invariant, and drops the log sinks in the hook
 * libFuzzer calls before the first input.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

#include "base/Log.h"

namespace fuzz {

std::pair<std::string_view, std::string_view> SplitAtNul(std::string_view input) {
  const std::size_t nul = input.find('\0');
  if (nul == std::string_view::npos) return {input, {}};
  return {input.substr(0, nul), input.substr(nul + 1)};
}

void Broken(std::string_view what) {
  // The explicit length is needed because a string_view need not end in NUL.
  std::fprintf(stderr, "fuzz: broken invariant: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  base::Log::RemoveAllSinks();
  return 0;
}
