// PNG decoding of hostile files, under the pixel budget and with benign errors refused.
#include "FuzzInput.h"
#include "platform/image/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::DecodePng(fuzz::View(data, size));
  return 0;
}
