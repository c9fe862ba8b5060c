/*
 * Makes AES key and IV checks, encryption and decryption callable from scripts as static functions
 * of one class.
 */
#include <optional>
#include <string>

#include "client/net/AesCrypto.h"
#include "script/Class.h"

// Encrypt and Decrypt are overloaded, so the cast to Text picks the form that takes and returns an
// optional string.
void RegisterAesCryptoBindings(script::Binder& binder) {
  using Text = std::optional<std::string> (*)(const std::optional<std::string>&, const std::string&,
                                              const std::string&);
  // Scripts hold bytes as strings, so only the text forms are bound.
  script::Class<AesCrypto>(binder, "AesCrypto")
      .StaticFunction("CheckKey", &AesCrypto::CheckKey)
      .StaticFunction("CheckIv", &AesCrypto::CheckIv)
      .StaticFunction("Encrypt", static_cast<Text>(&AesCrypto::Encrypt))
      .StaticFunction("Decrypt", static_cast<Text>(&AesCrypto::Decrypt));
}
