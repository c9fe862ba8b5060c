/*
 * Derives a key and IV from a request's seconds and uses them to turn plain text into Base64
 * cipher text and back. Both directions need the pair derived from the same seconds and the same
 * code table. Nothing is kept between calls but that table; each call makes its own cipher
 * context.
 */
#include "servers/game/GameCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace servers::game {
namespace {

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Lower-case hex, high half of each byte first: 32 characters for MD5's 16 bytes. The case
// matters, as KeyFor uses these characters themselves as key and IV.
std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xf];
  }
  return hex;
}

const unsigned char* Raw(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// EVP's block decoder keeps the padding's bytes in its count, so the true length comes from the '='s.
base::Result<std::string> DecodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return base::Result<std::string>::Fail("not Base64: bad length");
  std::string out(text.size() / 4 * 3, '\0');
  const int written =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Raw(text), static_cast<int>(text.size()));
  if (written < 0) return base::Result<std::string>::Fail("not Base64");
  // For "QQ==" the decoder reports 3 bytes; taking off 2 for the padding leaves the single byte
  // "A".
  std::size_t padding = 0;
  if (text.ends_with("==")) {
    padding = 2;
  } else if (text.ends_with("=")) {
    padding = 1;
  }
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

}  // namespace

// The hex characters serve as raw key bytes and are not decoded: 32 of them fill an AES-256 key
// and 16 the IV. Table positions must lie in 1 to 32, position 1 being the first character.
CipherKey GameCipher::KeyFor(std::int64_t seconds) const {
  const std::string md5 = Md5Hex(std::to_string(seconds));
  CipherKey key;
  key.iv = md5.substr(0, 16);
  for (int position : codes_) key.key += md5[static_cast<std::size_t>(position - 1)];
  return key;
}

std::string GameCipher::Encrypt(std::string_view plain, const CipherKey& key) const {
  CipherContext context(EVP_CIPHER_CTX_new());
  // PKCS#7 adds 1 to 16 bytes, so 32 spare bytes are enough. A 16-byte text becomes 32 bytes of
  // cipher text, and an empty one 16.
  std::string out(plain.size() + 32, '\0');
  int length = 0;
  int tail = 0;
  EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Raw(key.key), Raw(key.iv));
  EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Raw(plain),
                    static_cast<int>(plain.size()));
  // Writes the last padded block behind what Update produced, hence the offset by length.
  EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + length, &tail);
  out.resize(static_cast<std::size_t>(length + tail));
  // Four characters for each started group of three bytes: 32 bytes give 4 * 11 = 44.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator and is
  // not in the returned count.
  std::string base64(4 * ((out.size() + 2) / 3), '\0');
  const int encoded = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), Raw(out),
                                      static_cast<int>(out.size()));
  base64.resize(static_cast<std::size_t>(encoded));
  return base64;
}

base::Result<std::string> GameCipher::Decrypt(std::string_view base64, const CipherKey& key) const {
  base::Result<std::string> cipher = DecodeBase64(base64);
  if (!cipher) return cipher;
  CipherContext context(EVP_CIPHER_CTX_new());
  std::string out(cipher->size() + 32, '\0');
  int length = 0;
  int tail = 0;
  // The chain stops at the first step that fails. The final step checks the padding, which is
  // where a wrong key usually shows; CBC has no other integrity check, so a wrong key can
  // occasionally pass with garbage.
  const bool ok =
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Raw(key.key), Raw(key.iv)) == 1 &&
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length, Raw(*cipher),
                        static_cast<int>(cipher->size())) == 1 &&
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + length, &tail) == 1;
  if (!ok) return base::Result<std::string>::Fail("the ciphertext does not decipher under the request's key");
  // The padding is gone by now, so the text is shorter than the cipher text.
  out.resize(static_cast<std::size_t>(length + tail));
  return out;
}

}  // namespace servers::game
