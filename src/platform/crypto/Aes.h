// AES in CBC mode with PKCS#7 padding. The key's length picks the variant: 16, 24 or 32 bytes for AES-128,
// AES-192 or AES-256; the IV is one 16-byte block.
#pragma once

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

class Aes {
 public:
  static constexpr std::size_t kBlockSize = 16;

  // The output is always padded, so it is 1 to 16 bytes longer than the input.
  static base::Result<base::Bytes> Encrypt(base::ByteView data, base::ByteView key, base::ByteView iv);
  // A wrong key usually shows as bad padding; CBC cannot tell a wrong IV, which only garbles the first block.
  static base::Result<base::Bytes> Decrypt(base::ByteView data, base::ByteView key, base::ByteView iv);
};

}  // namespace platform
