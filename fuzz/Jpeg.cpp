// JPEG decoding of hostile files, under the pixel budget.
#include "FuzzInput.h"
#include "platform/image/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::DecodeJpeg(fuzz::View(data, size));
  return 0;
}
