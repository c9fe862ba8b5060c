// Gzip decoding of hostile streams, under its output cap.
#include "platform/codec/Gzip.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::Gzip::Decompress(fuzz::View(data, size), fuzz::kOutputCap);
  return 0;
}
