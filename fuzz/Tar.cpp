// Tar: the first file entry of a hostile stream, under the output cap; sparse entries are refused.
#include "platform/codec/Tar.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::Tar::Unpack(fuzz::View(data, size), fuzz::kOutputCap);
  return 0;
}
