// AES-CBC: hostile cipher text under a fixed key, and the round trip of the bytes as plain text.
#include "platform/crypto/Aes.h"
#include "FuzzInput.h"

namespace {
const base::Bytes kKey(32, 0x5A);
const base::Bytes kIv(16, 0xA5);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)platform::Aes::Decrypt(fuzz::View(data, size), kKey, kIv);
  const base::Result<base::Bytes> sealed = platform::Aes::Encrypt(fuzz::View(data, size), kKey, kIv);
  if (!sealed) fuzz::Broken("cannot encipher: " + sealed.Error());
  const base::Result<base::Bytes> opened = platform::Aes::Decrypt(*sealed, kKey, kIv);
  if (!opened || *opened != fuzz::Copy(data, size)) fuzz::Broken("AES does not read back its own output");
  return 0;
}
