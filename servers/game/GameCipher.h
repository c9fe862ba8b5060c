// The game server's side of the request cipher: the key and IV that a request's Unix seconds give,
// AES-256-CBC with PKCS#7 padding and Base64, written on the crypto library directly and apart from the
// client's code, so that a fault shared by both cannot pass the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Result.h"

namespace servers::game {

using EncryptCodes = std::array<int, 32>;

struct CipherKey {
  std::string key;  // 32 characters
  std::string iv;   // 16 characters
};

class GameCipher {
 public:
  explicit GameCipher(const EncryptCodes& codes) : codes_(codes) {}

  // The MD5 text of the seconds in decimal: its first 16 characters are the IV, and the key takes the
  // characters at the table's 1-based positions.
  CipherKey KeyFor(std::int64_t seconds) const;

  // Base64 of the enciphered UTF-8 text.
  std::string Encrypt(std::string_view plain, const CipherKey& key) const;
  // Fails on text that is no Base64 and on ciphertext that does not decipher under the key.
  base::Result<std::string> Decrypt(std::string_view base64, const CipherKey& key) const;

 private:
  EncryptCodes codes_;
};

}  // namespace servers::game
