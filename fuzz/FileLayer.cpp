// The file layer: a hostile file's bytes, as every packaged or downloaded file passes through it.
#include "FuzzInput.h"
#include "client/files/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)FileUtils::DecrpytFileBytes2String(fuzz::Copy(data, size));
  return 0;
}
