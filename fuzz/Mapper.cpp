// The package path mapper file, after its file layer.
#include "FuzzInput.h"
#include "client/files/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)FileUtils::ParseMapperFile(fuzz::Copy(data, size));
  return 0;
}
