// The head-marker text layer of the configuration files: hostile text after (and before) the marker.
#include "FuzzInput.h"
#include "client/config/GameConst.h"
#include "client/files/XXTEA.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)XXTEA::DecryptWithHeadBob(std::string(fuzz::Text(data, size)), GameConst::ENCRYPT_KEY_SERVER_JSON);
  return 0;
}
