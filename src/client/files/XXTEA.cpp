/*
 * Enciphers byte arrays by packing them into 32-bit words, appending the plain length as a last
 * word and running rounds that mix each word with its neighbours and the key. Deciphering runs the
 * rounds backwards, then uses the length word to cut the padding and to reject content that does
 * not fit. The byte-array overloads of Encrypt and Decrypt do the work; the text, Base64 and
 * head-marker forms convert their arguments and end up there. byteEncrpy is a separate XOR layer
 * that does not use the cipher.
 */
#include "client/files/XXTEA.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "base/Log.h"
#include "base/Utf.h"
#include "platform/crypto/Base64.h"
#include "script/HotfixRegistry.h"

// The slot number tells the overloads apart. For Encrypt, 0 takes bytes with a bytes key, 1 text
// with a bytes key, 2 bytes with a text key and 3 text with a text key.
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_Encrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_Encrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix2_Encrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix3_Encrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_EncryptToBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_EncryptToBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix2_EncryptToBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix3_EncryptToBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_Decrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_Decrypt);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_DecryptBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_DecryptBase64String);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_DecryptToString);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_DecryptToString);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_DecryptBase64StringToString);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix1_DecryptBase64StringToString);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_isHasHeadBob);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_EncrpytWithHeadBob);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_DecryptWithHeadBob);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_EncrpytWithHeadBobWithBytes);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_DecryptWithHeadBobWithBytes);
KEEL_REGISTER_HOTFIX(XXTEA, Hotfix0_byteEncrpy);

namespace {

using base::Bytes;
using Words = std::vector<std::uint32_t>;
using KeyWords = std::array<std::uint32_t, 4>;

// Byte i goes to word i / 4 at bit 8 * (i mod 4); a trailing partial word is zero-filled.
Words ToWords(const Bytes& data, std::size_t extraWords) {
  // Five bytes 01 02 03 04 05 with one extra word give (5 + 3) / 4 + 1 = 3 words: 0x04030201,
  // 0x00000005 and 0.
  Words words((data.size() + 3) / 4 + extraWords, 0);
  for (std::size_t i = 0; i < data.size(); ++i) words[i / 4] |= std::uint32_t{data[i]} << (8 * (i % 4));
  return words;
}

// Inverse of ToWords. The length may be at most four times the word count; a smaller one drops the
// trailing padding and the length word.
Bytes ToBytes(const Words& words, std::size_t length) {
  Bytes bytes(length);
  for (std::size_t i = 0; i < length; ++i)
    bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
  return bytes;
}

// Packs the key low byte first, as ToWords does, but always into four words, because Mix indexes
// the key with 0 to 3.
KeyWords ToKeyWords(const Bytes& key) {
  KeyWords words{};
  for (std::size_t i = 0; i < std::min<std::size_t>(key.size(), 16); ++i) {
    words[i / 4] |= std::uint32_t{key[i]} << (8 * (i % 4));
  }
  return words;
}

std::uint32_t Mix(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                  const KeyWords& k) {
  // Shifts bind tighter than ^, so no further parentheses are needed. Both p & 3 and e lie in 0 to
  // 3, which keeps the key index in range: p = 5 and e = 2 pick k[1 ^ 2] = k[3].
  return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Works in place and leaves fewer than two words untouched, since a single word has no neighbour
// to mix with.
void Encipher(Words& v, const KeyWords& k) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t z = v[n - 1];
  std::uint32_t sum = 0;
  // Short data gets more rounds: 2 words give 6 + 26 = 32, 3 words give 23, and 53 or more give 6.
  for (std::size_t rounds = 6 + 52 / n; rounds > 0; --rounds) {
    sum += XXTEA::delta;
    const std::uint32_t e = (sum >> 2) & 3;
    for (std::size_t p = 0; p < n; ++p) {
      // The last word wraps round to v[0], which this round has already changed; Decipher relies
      // on that order.
      const std::uint32_t y = v[p + 1 < n ? p + 1 : 0];
      // z carries the new value of this word into the next step as its left neighbour.
      z = v[p] += Mix(sum, y, z, p, e, k);
    }
  }
}

void Decipher(Words& v, const KeyWords& k) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::uint32_t y = v[0];
  // Starts from the sum that Encipher ended with, modulo 2^32. For 2 words that is 32 * delta, cut
  // to 0xC6EF3720.
  std::uint32_t sum = static_cast<std::uint32_t>((6 + 52 / n) * XXTEA::delta);
  // Taking delta off once per round brings the sum back to exactly 0 after as many rounds as
  // Encipher ran, so no round counter is needed.
  while (sum != 0) {
    const std::uint32_t e = (sum >> 2) & 3;
    // Walks from the last word to the first, so that each word is restored while its neighbours
    // hold the values they had when it was enciphered. The test p-- > 0 ends the loop at zero
    // without letting the unsigned index wrap inside the body.
    for (std::size_t p = n; p-- > 0;) {
      const std::uint32_t z = v[p > 0 ? p - 1 : n - 1];
      y = v[p] -= Mix(sum, y, z, p, e, k);
    }
    sum -= XXTEA::delta;
  }
}

std::optional<std::string> DecodedText(const std::optional<Bytes>& bytes, const char* what) {
  if (!bytes) {
    base::Log::Error("XXTEA",
                     std::string(what) + " does not decipher under the key (its length word does not fit)");
    return std::nullopt;
  }
  return base::ToValidUtf8(base::ToString(*bytes));
}

}  // namespace

Bytes XXTEA::Encrypt(const Bytes& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_Encrypt, data, key);
  if (data.empty()) return data;
  Words words = ToWords(data, 1);
  // The size goes in before enciphering, so it is enciphered with the data. Five bytes become
  // three words, hence 12 bytes of result.
  words.back() = static_cast<std::uint32_t>(data.size());
  Encipher(words, ToKeyWords(key));
  return ToBytes(words, words.size() * 4);
}

Bytes XXTEA::Encrypt(const std::string& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_Encrypt, data, key);
  return Encrypt(base::ToBytes(data), key);
}

Bytes XXTEA::Encrypt(const Bytes& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix2_Encrypt, data, key);
  return Encrypt(data, base::ToBytes(key));
}

Bytes XXTEA::Encrypt(const std::string& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix3_Encrypt, data, key);
  return Encrypt(base::ToBytes(data), base::ToBytes(key));
}

std::string XXTEA::EncryptToBase64String(const Bytes& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_EncryptToBase64String, data, key);
  return platform::Base64::Encode(Encrypt(data, key));
}

std::string XXTEA::EncryptToBase64String(const std::string& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_EncryptToBase64String, data, key);
  return platform::Base64::Encode(Encrypt(data, key));
}

std::string XXTEA::EncryptToBase64String(const Bytes& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix2_EncryptToBase64String, data, key);
  return platform::Base64::Encode(Encrypt(data, key));
}

std::string XXTEA::EncryptToBase64String(const std::string& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix3_EncryptToBase64String, data, key);
  return platform::Base64::Encode(Encrypt(data, key));
}

std::optional<Bytes> XXTEA::Decrypt(const Bytes& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_Decrypt, data, key);
  if (data.empty()) return data;
  // No extra word is added here, because the enciphered data already contains the length word.
  Words words = ToWords(data, 0);
  Decipher(words, ToKeyWords(key));
  // Unsigned throughout, so a length word with its top bit set is too long rather than negative.
  const std::uint64_t room = std::uint64_t{words.size()} * 4 - 4;
  const std::uint64_t length = words.back();
  // The length must fall within the last data word. For 12 bytes, room is 8 and only 5 to 8 pass:
  // 4 + 3 is below 8, and 9 exceeds it. Data of one to four bytes leaves no room, so only a zero
  // length passes there.
  if (length + 3 < room || length > room) return std::nullopt;
  return ToBytes(words, static_cast<std::size_t>(length));
}

std::optional<Bytes> XXTEA::Decrypt(const Bytes& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_Decrypt, data, key);
  return Decrypt(data, base::ToBytes(key));
}

std::optional<Bytes> XXTEA::DecryptBase64String(const std::string& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_DecryptBase64String, data, key);
  base::Result<Bytes> decoded = platform::Base64::Decode(data);  // logs what is wrong
  if (!decoded) return std::nullopt;
  return Decrypt(*decoded, key);
}

std::optional<Bytes> XXTEA::DecryptBase64String(const std::string& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_DecryptBase64String, data, key);
  return DecryptBase64String(data, base::ToBytes(key));
}

std::optional<std::string> XXTEA::DecryptToString(const Bytes& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_DecryptToString, data, key);
  return DecodedText(Decrypt(data, key), "the content");
}

std::optional<std::string> XXTEA::DecryptToString(const Bytes& data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_DecryptToString, data, key);
  return DecodedText(Decrypt(data, key), "the content");
}

std::optional<std::string> XXTEA::DecryptBase64StringToString(const std::string& data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_DecryptBase64StringToString, data, key);
  // Decodes here rather than through DecryptBase64String, so that a null from Decrypt can be
  // logged as a decipher failure and is not confused with bad Base64.
  base::Result<Bytes> decoded = platform::Base64::Decode(data);  // logs what is wrong
  if (!decoded) return std::nullopt;
  return DecodedText(Decrypt(*decoded, key), "the Base64 content");
}

std::optional<std::string> XXTEA::DecryptBase64StringToString(const std::string& data,
                                                              const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix1_DecryptBase64StringToString, data, key);
  return DecryptBase64StringToString(data, base::ToBytes(key));
}

bool XXTEA::isHasHeadBob(const std::string& text) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_isHasHeadBob, text);
  return text.find(BobStr) != std::string::npos;
}

std::string XXTEA::EncrpytWithHeadBob(const std::string& text, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_EncrpytWithHeadBob, text, key);
  // The marker counts wherever it stands in the text, not just at the start, so a second call does
  // not encipher again.
  if (isHasHeadBob(text)) return text;
  return BobStr + EncryptToBase64String(text, key);
}

std::optional<std::string> XXTEA::DecryptWithHeadBob(const std::string& text, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_DecryptWithHeadBob, text, key);
  const std::size_t marker = text.find(BobStr);
  if (marker == std::string::npos) return text;
  return DecryptBase64StringToString(text.substr(marker + BobStr.size()), key);
}

Bytes XXTEA::EncrpytWithHeadBobWithBytes(Bytes data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_EncrpytWithHeadBobWithBytes, std::move(data), key);
  return byteEncrpy(std::move(data), base::ToBytes(key));
}

Bytes XXTEA::DecryptWithHeadBobWithBytes(Bytes data, const std::string& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_DecryptWithHeadBobWithBytes, std::move(data), key);
  return byteEncrpy(std::move(data), base::ToBytes(key));
}

Bytes XXTEA::byteEncrpy(Bytes data, const Bytes& key) {
  KEEL_HOTFIX_STATIC(XXTEA, Hotfix0_byteEncrpy, std::move(data), key);
  // XORing every even key byte into each even data byte in turn is one XOR with their combination.
  std::uint8_t mask = 0;
  // Key bytes 12 34 56 (hex) give the mask 12 ^ 56 = 44, which turns data 01 02 03 into 45 02 47;
  // a second pass restores it. An empty key leaves the data as it is.
  for (std::size_t j = 0; j < key.size(); j += 2) mask ^= key[j];
  for (std::size_t i = 0; i < data.size(); i += 2) data[i] ^= mask;
  return data;
}
