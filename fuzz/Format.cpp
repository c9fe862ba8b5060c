// The composite formatter: a hostile format text over one argument of each kind, under the output cap.
#include <array>
#include <cmath>

#include "FuzzInput.h"
#include "base/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::array<base::FormatArg, 8> args{true, 'c',       -1234567,     18446744073709551615ull,
                                            1.5f, -2.675e-7, std::nan(""), "text"};
  for (const char* name : {"", "zh-CN"}) {
    const base::Culture* culture = base::Culture::Find(name);
    if (culture == nullptr) fuzz::Broken("a culture is missing");
    (void)base::FormatArgs(*culture, fuzz::Text(data, size), args);
  }
  return 0;
}
