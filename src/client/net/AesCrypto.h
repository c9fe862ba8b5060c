// The request client's AES: CBC with PKCS#7 padding over the UTF-8 bytes of texts, Base64 for the
// enciphered text. The key's byte count selects AES-128, -192 or -256; the IV is 16 bytes.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"

namespace script {
class Binder;
}

class AesCrypto {
 public:
  // Malformed input to the text form of Decrypt (no Base64, no whole blocks, bad padding).
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // Not null, empty or blank, and of 16, 24 or 32 bytes.
  static bool CheckKey(const std::optional<std::string>& key);
  // Not null, empty or blank, and of 16 bytes.
  static bool CheckIv(const std::optional<std::string>& iv);

  // Null, empty or blank input gives null; a bad key or IV gives the input back unchanged.
  static std::optional<std::string> Encrypt(const std::optional<std::string>& plainData,
                                            const std::string& key, const std::string& iv);
  // As Encrypt; malformed input throws AesCrypto::Error.
  static std::optional<std::string> Decrypt(const std::optional<std::string>& encryptedData,
                                            const std::string& key, const std::string& iv);

  // Byte forms, always AES-256: the key padded with blanks to 32 bytes, the IV to 16. Null input and any
  // failure give null; a bad key or IV gives the input back unchanged.
  static std::optional<base::Bytes> Encrypt(const std::optional<base::Bytes>& plainData,
                                            const std::string& key, const std::string& iv);
  static std::optional<base::Bytes> Decrypt(const std::optional<base::Bytes>& encryptedData,
                                            const std::string& key, const std::string& iv);
};

void RegisterAesCryptoBindings(script::Binder& binder);
