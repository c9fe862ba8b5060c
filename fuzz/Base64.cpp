// Base64: what decodes encodes to text that decodes to the same bytes.
#include "platform/crypto/Base64.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const base::Result<base::Bytes> decoded = platform::Base64::Decode(fuzz::Text(data, size));
  if (decoded) {
    const base::Result<base::Bytes> again = platform::Base64::Decode(platform::Base64::Encode(*decoded));
    if (!again || *again != *decoded) fuzz::Broken("Base64 does not read back its own encoding");
  }
  return 0;
}
