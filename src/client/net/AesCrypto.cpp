/*
 * Enciphers and deciphers texts and byte buffers with AES behind a shared check of key and IV.
 * Once input and key have passed, the text forms go through Base64 and throw Error when a platform
 * call fails, while the byte forms skip Base64 and give null. The two also prepare the key
 * differently, so with a 16- or 24-byte key the output of one form cannot be read by the other,
 * even after Base64 decoding.
 */
#include "client/net/AesCrypto.h"

#include <algorithm>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

namespace {

// An empty text counts as blank, since all_of holds for an empty range; a key of 16 spaces is
// refused in the same way.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  });
}

// Blank-padded to `size` bytes, then cut to it.
base::Bytes Fitted(const std::string& text, std::size_t size) {
  // A 24-byte key gains 8 blanks and a 32-byte key stays as it is; an IV that passed CheckIv
  // already has its 16 bytes.
  base::Bytes bytes = base::ToBytes(text);
  bytes.resize(size, ' ');
  return bytes;
}

}  // namespace

bool AesCrypto::CheckKey(const std::optional<std::string>& key) {
  if (!key || IsBlank(*key)) return false;
  return key->size() == 16 || key->size() == 24 || key->size() == 32;
}

bool AesCrypto::CheckIv(const std::optional<std::string>& iv) {
  return iv && !IsBlank(*iv) && iv->size() == platform::Aes::kBlockSize;
}

std::optional<std::string> AesCrypto::Encrypt(const std::optional<std::string>& plainData,
                                              const std::string& key, const std::string& iv) {
  if (!plainData || IsBlank(*plainData)) return std::nullopt;
  if (!CheckKey(key) || !CheckIv(iv)) return plainData;
  base::Result<base::Bytes> cipher =
      platform::Aes::Encrypt(base::ToBytes(*plainData), base::ToBytes(key), base::ToBytes(iv));
  if (!cipher) throw Error(cipher.Error());
  // Three bytes of text pad to one 16-byte block, which Base64 turns into 24 characters.
  return platform::Base64::Encode(*cipher);
}

std::optional<std::string> AesCrypto::Decrypt(const std::optional<std::string>& encryptedData,
                                              const std::string& key, const std::string& iv) {
  if (!encryptedData || IsBlank(*encryptedData)) return std::nullopt;
  if (!CheckKey(key) || !CheckIv(iv)) return encryptedData;
  base::Result<base::Bytes> cipher = platform::Base64::Decode(*encryptedData);
  if (!cipher) throw Error(cipher.Error());
  base::Result<base::Bytes> plain = platform::Aes::Decrypt(*cipher, base::ToBytes(key), base::ToBytes(iv));
  if (!plain) throw Error(plain.Error());
  return base::ToString(*plain);
}

std::optional<base::Bytes> AesCrypto::Encrypt(const std::optional<base::Bytes>& plainData,
                                              const std::string& key, const std::string& iv) {
  if (!plainData) return std::nullopt;
  if (!CheckKey(key) || !CheckIv(iv)) return plainData;
  base::Result<base::Bytes> cipher = platform::Aes::Encrypt(*plainData, Fitted(key, 32), Fitted(iv, 16));
  if (!cipher) return std::nullopt;
  return std::move(cipher).Value();
}

std::optional<base::Bytes> AesCrypto::Decrypt(const std::optional<base::Bytes>& encryptedData,
                                              const std::string& key, const std::string& iv) {
  if (!encryptedData) return std::nullopt;
  if (!CheckKey(key) || !CheckIv(iv)) return encryptedData;
  base::Result<base::Bytes> plain = platform::Aes::Decrypt(*encryptedData, Fitted(key, 32), Fitted(iv, 16));
  if (!plain) return std::nullopt;
  return std::move(plain).Value();
}
