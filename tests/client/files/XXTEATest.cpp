/*
 * Tests XXTEA against test data written by an independent implementation, then the forms built on
 * it: text and Base64 variants, the marker layer for text files, and the byte XOR. The cipher
 * works on four-byte words and adds one word with the plain length; deciphering checks that word,
 * and this is how a wrong key or damaged data becomes null. ReadVectors and VectorPlain supply the
 * data for the comparison tests.
 */
#include "client/files/XXTEA.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ClientTestSupport.h"
#include "EngineFixture.h"
#include "platform/crypto/Md5.h"

namespace {

using base::Bytes;
using keel::test::FromHex;

// These are 39 bytes in UTF-8, with characters of one, three and four bytes. They fill ten words,
// the length word makes 44 bytes, and Base64 turns those into the 60 characters below.
const std::string kHello = "Hello World! 你好，中国🇨🇳！";
const std::string kHelloCipher = "D4t0rVXUDl3bnWdERhqJmFIanfn/6zAxAY9jD6n9MSMQNoD8TOS4rHHcGuE=";

// The rule by which the independent writer of tests/client/data/xxtea_vectors.txt made its plain texts.
Bytes VectorPlain(std::size_t length) {
  Bytes plain(length);
  // The cast keeps the low eight bits: for length 40 the first byte is 7 * 40 + 17 = 297, stored
  // as 41. Any change to this formula breaks the stored digests.
  for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(131 * i + 7 * length + 17);
  return plain;
}

// A vector carries full plain and cipher bytes for one message. A digest carries a single MD5 over
// the ciphers of many messages under one key, which keeps the data file small.
struct VectorFile {
  struct Vector {
    Bytes key, plain, cipher;
  };
  struct Digest {
    Bytes key;
    std::string md5;
  };
  std::vector<Vector> vectors;
  std::vector<Digest> digests;
};

VectorFile ReadVectors() {
  VectorFile file;
  std::istringstream lines(keel::test::ReadClientTestData("xxtea_vectors.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ';');) fields.push_back(field);
    // std::getline yields no field after a final separator, so "vector;6b;;" splits into three
    // parts. The added empty one makes fields[3] exist, as an empty plain text has an empty
    // cipher.
    if (line.back() == ';') fields.push_back("");
    if (fields[0] == "vector")
      file.vectors.push_back({FromHex(fields[1]), FromHex(fields[2]), FromHex(fields[3])});
    if (fields[0] == "digest") file.digests.push_back({FromHex(fields[1]), fields[2]});
  }
  return file;
}

TEST(XXTEATest, MatchesTheIndependentVectors) {
  const VectorFile file = ReadVectors();
  // Without this check a data file with no vector lines would let the test pass with nothing
  // compared.
  ASSERT_FALSE(file.vectors.empty());
  for (const auto& v : file.vectors) {
    const std::string label = base::ToString(v.key) + " / " + std::to_string(v.plain.size()) + " bytes";
    EXPECT_EQ(XXTEA::Encrypt(v.plain, v.key), v.cipher) << label;
    EXPECT_EQ(XXTEA::Decrypt(v.cipher, v.key), v.plain) << label;
  }
}

// Every length from 0 to 1000 under keys of 0, 5, 16 and 20 bytes (and a Cyrillic one): the ciphers agree
// with the independent writer and each deciphers back.
TEST(XXTEATest, EveryLengthUpTo1000RoundTripsAndMatchesTheIndependentDigests) {
  const VectorFile file = ReadVectors();
  ASSERT_FALSE(file.digests.empty());
  for (const auto& d : file.digests) {
    // One digest covers all lengths of a key, so the ciphers must be fed in rising order of
    // length.
    platform::Md5 md5;
    for (std::size_t length = 0; length <= 1000; ++length) {
      const Bytes plain = VectorPlain(length);
      const Bytes cipher = XXTEA::Encrypt(plain, d.key);
      md5.Update(cipher);
      // The length is rounded up to whole words and one word is added: 5 bytes give 8 + 4 = 12.
      // Empty input is the exception and stays empty.
      ASSERT_EQ(cipher.size(), length == 0 ? 0 : (length + 3) / 4 * 4 + 4) << length;
      ASSERT_EQ(XXTEA::Decrypt(cipher, d.key), plain)
          << "key of " << d.key.size() << " bytes, length " << length;
    }
    EXPECT_EQ(md5.FinishHex(), d.md5) << "key of " << d.key.size() << " bytes";
  }
}

// Data and key can each be given as text or bytes, and every combination tried here must lead to
// the same cipher.
TEST(XXTEATest, TextAndBase64FormsAgree) {
  const Bytes plain = base::ToBytes(kHello);
  const Bytes key = base::ToBytes("1234567890");
  EXPECT_EQ(XXTEA::EncryptToBase64String(kHello, "1234567890"), kHelloCipher);
  EXPECT_EQ(XXTEA::EncryptToBase64String(plain, key), kHelloCipher);
  EXPECT_EQ(XXTEA::EncryptToBase64String(kHello, key), kHelloCipher);
  EXPECT_EQ(XXTEA::EncryptToBase64String(plain, std::string("1234567890")), kHelloCipher);
  EXPECT_EQ(XXTEA::Encrypt(kHello, "1234567890"), XXTEA::Encrypt(plain, key));
  EXPECT_EQ(XXTEA::DecryptBase64StringToString(kHelloCipher, "1234567890"), kHello);
  EXPECT_EQ(XXTEA::DecryptBase64StringToString(kHelloCipher, key), kHello);
  EXPECT_EQ(XXTEA::DecryptBase64String(kHelloCipher, "1234567890"), plain);
  EXPECT_EQ(XXTEA::DecryptToString(XXTEA::Encrypt(plain, key), "1234567890"), kHello);
}

TEST(XXTEATest, KeysAreCutTo16BytesOrPaddedWithZeros) {
  const Bytes plain = VectorPlain(40);
  EXPECT_EQ(XXTEA::Encrypt(plain, "0123456789abcdefXYZ"), XXTEA::Encrypt(plain, "0123456789abcdef"));
  // The explicit size keeps the two NUL bytes in the key; built from the bare literal, the string
  // would end after "abc" and the test would compare equal keys.
  EXPECT_EQ(XXTEA::Encrypt(plain, std::string("abc")), XXTEA::Encrypt(plain, std::string("abc\0\0", 5)));
  EXPECT_NE(XXTEA::Encrypt(plain, std::string("abc")), XXTEA::Encrypt(plain, std::string("abd")));
}

// A single word is too short for the cipher, so its bytes are the length word itself: only 0 fits. Read
// as a signed number, the words from 0xFFFFFFFD up would pass as lengths of -3 to -1.
TEST(XXTEATest, LengthWordsThatDoNotFitGiveNull) {
  struct Case {
    Bytes input;
    std::optional<Bytes> expected;
  };
  const Bytes cipher = XXTEA::Encrypt(VectorPlain(9), "key");
  // The words are little-endian, so {0xFD, 0xFF, 0xFF, 0xFF} is 0xFFFFFFFD, and {1, 0, 0, 0}
  // claims one byte of data where there is none. The cipher of 9 bytes is 16 long; cutting a word
  // or a single byte from it garbles the deciphered length.
  const std::vector<Case> cases = {
      {{}, Bytes{}},
      {{0, 0, 0, 0}, Bytes{}},
      {{0}, Bytes{}},
      {{0xFF, 0xFF, 0xFF, 0xFF}, std::nullopt},
      {{0xFD, 0xFF, 0xFF, 0xFF}, std::nullopt},
      {{0x00, 0x00, 0x00, 0x80}, std::nullopt},
      {{1, 0, 0, 0}, std::nullopt},
      {Bytes(cipher.begin(), cipher.end() - 4), std::nullopt},
      {Bytes(cipher.begin(), cipher.end() - 1), std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(XXTEA::Decrypt(cases[i].input, "key"), cases[i].expected) << "case " << i;
  }
  // One changed letter in the key is enough to give a length word that does not fit.
  EXPECT_EQ(XXTEA::Decrypt(cipher, "kez"), std::nullopt);
}

class XXTEALogTest : public keel::test::EngineTest {};

TEST_F(XXTEALogTest, TextFormsLogWhyTheyGiveNull) {
  EXPECT_EQ(XXTEA::DecryptBase64StringToString("not*base64", "1234567890"), std::nullopt);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Base64: cannot decode"));
  EXPECT_EQ(XXTEA::DecryptBase64String("%%%%", "1234567890"), std::nullopt);
  EXPECT_EQ(XXTEA::DecryptBase64StringToString(kHelloCipher, "0987654321"), std::nullopt);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "does not decipher"));
  EXPECT_EQ(XXTEA::DecryptToString(Bytes{0xFF, 0xFF, 0xFF, 0xFF}, "k"), std::nullopt);
  // Four failing calls and four errors: each failure is logged once, although the text forms pass
  // through several layers.
  EXPECT_EQ(ErrorCount(), 4u);
}

TEST_F(XXTEALogTest, HeadMarkerLayer) {
  const std::string key = "1234567890";
  EXPECT_EQ(XXTEA::EncrpytWithHeadBob(kHello, key), "--[[WVNT&pRD]]" + kHelloCipher);
  EXPECT_EQ(XXTEA::DecryptWithHeadBob("--[[WVNT&pRD]]" + kHelloCipher, key), kHello);
  // The marker may stand anywhere; what comes before it is dropped.
  EXPECT_EQ(XXTEA::DecryptWithHeadBob("ignored text --[[WVNT&pRD]]" + kHelloCipher, key), kHello);
  EXPECT_EQ(XXTEA::DecryptWithHeadBob(
                "--[[WVNT&pRD]]\n" + kHelloCipher.substr(0, 20) + "\n" + kHelloCipher.substr(20), key),
            kHello);
  EXPECT_EQ(XXTEA::DecryptWithHeadBob("{\"plain\": true}", key), "{\"plain\": true}");
  // Text that already contains the marker is returned as it is, so sealing twice does not nest the
  // layers.
  EXPECT_EQ(XXTEA::EncrpytWithHeadBob("x--[[WVNT&pRD]]y", key), "x--[[WVNT&pRD]]y");
  EXPECT_TRUE(XXTEA::isHasHeadBob("a--[[WVNT&pRD]]"));
  EXPECT_FALSE(XXTEA::isHasHeadBob("--[[WVNT&pRD]"));
  // Nothing after the marker means empty text, not a failure.
  EXPECT_EQ(XXTEA::DecryptWithHeadBob("--[[WVNT&pRD]]", key), "");
  EXPECT_EQ(ErrorCount(), 0u);

  EXPECT_EQ(XXTEA::DecryptWithHeadBob("--[[WVNT&pRD]]not base64!", key), std::nullopt);
  EXPECT_EQ(XXTEA::DecryptWithHeadBob("--[[WVNT&pRD]]" + kHelloCipher, "wrong key"), std::nullopt);
  EXPECT_EQ(ErrorCount(), 2u);
}

TEST(XXTEATest, DecipheredTextWithInvalidUtf8ReadsAsReplacementCharacters) {
  // 0xFF cannot occur in UTF-8, so the text form has to replace it.
  const Bytes cipher = XXTEA::Encrypt(Bytes{'o', 'k', 0xFF}, "k");
  EXPECT_EQ(XXTEA::DecryptToString(cipher, "k"), "ok\uFFFD");
}

TEST(XXTEATest, ByteObfuscationChangesOnlyEvenBytesAndUndoesItself) {
  const Bytes data = {1, 2, 3, 4, 5};
  // The even key bytes of "abc" are 'a' and 'c': 0x61 ^ 0x63 = 0x02.
  EXPECT_EQ(XXTEA::byteEncrpy(data, base::ToBytes("abc")), (Bytes{3, 2, 1, 4, 7}));
  // Of the key "ab" only 'a' at position 0 counts, so the mask is 0x61: 1 becomes 0x60, 3 becomes
  // 0x62 and 5 becomes 0x64.
  EXPECT_EQ(XXTEA::EncrpytWithHeadBobWithBytes(data, "ab"), (Bytes{0x60, 2, 0x62, 4, 0x64}));
  EXPECT_EQ(XXTEA::DecryptWithHeadBobWithBytes(XXTEA::EncrpytWithHeadBobWithBytes(data, "key!"), "key!"),
            data);
  // An empty key leaves the mask at zero, which changes nothing.
  EXPECT_EQ(XXTEA::byteEncrpy(data, {}), data);
}

TEST(XXTEATest, HotFixedPrimaryFormAlsoServesTheTextForms) {
  // Reversing the bytes makes the replacement easy to recognise. The call below uses the text
  // form, whose own slot is empty, so "cba" proves that it goes through the byte form.
  XXTEA::Hotfix0_Encrypt.Fill(
      [](const Bytes& data, const Bytes&) { return Bytes(data.rbegin(), data.rend()); });
  const Bytes viaText = XXTEA::Encrypt(std::string("abc"), std::string("k"));
  // The slot is static and would stay filled for later tests, so it is cleared before any check.
  XXTEA::Hotfix0_Encrypt.Clear();
  EXPECT_EQ(viaText, base::ToBytes("cba"));
  // The real cipher is back: three bytes round up to one word, plus the length word.
  EXPECT_EQ(XXTEA::Encrypt(std::string("abc"), std::string("k")).size(), 8u);
}

}  // namespace
