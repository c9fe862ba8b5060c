// The request cipher against fixed vectors computed apart from both sides (net_cipher_vectors.py): the
// client's GameNet and the game server's GameCipher must each give the same key, IV, escaping and
// ciphertext, so that a fault shared by the two cannot pass. Plus AesCrypto's checks and forms.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "client/net/AesCrypto.h"
#include "client/net/detail/UrlEscape.h"
#include "servers/game/FormEscape.h"
#include "servers/game/GameCipher.h"

namespace keel::test {
namespace {

// The vectors hold for this table alone: SetUp gives it to the client and the server test copies
// it into its own cipher, so a changed entry needs a newly computed vector file.
constexpr std::array<std::int32_t, 32> kDefaultCodes{5,  12, 27, 3,  18, 30, 9,  21, 1,  14, 25,
                                                     7,  32, 16, 11, 28, 2,  19, 23, 6,  31, 10,
                                                     26, 15, 4,  29, 13, 20, 8,  24, 17, 22};

// One line of the vector file. `text` is stored there as hex and decoded on reading; the other
// strings are kept as written, and `cipher` is empty for a blank text.
struct CipherVector {
  std::int64_t seconds = 0;
  std::string text;
  std::string escaped;
  std::string key;
  std::string iv;
  std::string cipher;
};

// Takes two digits at a time, so "6869" gives "hi". An odd last digit is dropped, and a pair that
// does not start with a hex digit makes std::stoi throw. Hex lets a text hold tabs or line breaks
// without upsetting the file's own separators.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// A file that cannot be opened gives an empty list here; the count in SetUp turns that into a
// failure.
std::vector<CipherVector> ReadVectors() {
  std::ifstream in(std::string(KEEL_TEST_DATA_DIR) + "/net_cipher_vectors.txt");
  std::vector<CipherVector> vectors;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    // getline yields nothing after a final tab, so a line that ends in an empty field splits into
    // five parts, not six.
    if (fields.size() == 5) fields.emplace_back();  // a blank text has no ciphertext
    EXPECT_EQ(fields.size(), 6u) << line;
    // EXPECT only records the failure, so the malformed line has to be skipped before its fields
    // are indexed.
    if (fields.size() != 6) continue;
    vectors.push_back(
        {std::stoll(fields[0]), FromHex(fields[1]), fields[2], fields[3], fields[4], fields[5]});
  }
  return vectors;
}

class NetCipherTest : public NetTest {
 protected:
  void SetUp() override {
    vectors = ReadVectors();
    // The exact count keeps the loops over `vectors` from passing by running zero times, and
    // ASSERT in SetUp also skips the test body.
    ASSERT_EQ(vectors.size(), 6u);
    net->EncryptCodes = kDefaultCodes;
  }
  std::vector<CipherVector> vectors;
};

TEST_F(NetCipherTest, ClientMatchesTheVectors) {
  for (const CipherVector& v : vectors) {
    SCOPED_TRACE(v.seconds);
    std::string key, iv;
    net->AesKeyAndIV(v.seconds, key, iv);
    EXPECT_EQ(key, v.key);
    EXPECT_EQ(iv, v.iv);
    EXPECT_EQ(net::detail::UrlEscape(v.text), v.escaped);
    const std::optional<std::string> cipher = net->EncryptByTime(v.text, v.seconds);
    // A vector without ciphertext has a blank text, for which EncryptByTime gives null; there is
    // nothing to decrypt.
    if (v.cipher.empty()) {
      EXPECT_FALSE(cipher);
      continue;
    }
    EXPECT_EQ(cipher.value_or("<null>"), v.cipher);
    // The client escapes and encrypts in one call, so decrypting gives back the plain text.
    // "<null>" makes a missing result show up as a mismatch.
    EXPECT_EQ(net->DecryptByTime(v.cipher, v.seconds).value_or("<null>"), v.text);
  }
}

TEST_F(NetCipherTest, GameServerMatchesTheVectors) {
  servers::game::EncryptCodes codes{};
  std::copy(kDefaultCodes.begin(), kDefaultCodes.end(), codes.begin());
  const servers::game::GameCipher cipher(codes);
  for (const CipherVector& v : vectors) {
    SCOPED_TRACE(v.seconds);
    const servers::game::CipherKey key = cipher.KeyFor(v.seconds);
    EXPECT_EQ(key.key, v.key);
    EXPECT_EQ(key.iv, v.iv);
    EXPECT_EQ(servers::game::FormEscape(v.text), v.escaped);
    EXPECT_EQ(servers::game::FormUnescape(v.escaped), v.text);
    // The key, IV and escaping of a blank text are still compared above; only the cipher steps are
    // left out.
    if (v.cipher.empty()) continue;
    // Unlike the client's EncryptByTime, GameCipher works on text that is already escaped, so both
    // directions use `v.escaped`.
    EXPECT_EQ(cipher.Encrypt(v.escaped, key), v.cipher);
    const base::Result<std::string> plain = cipher.Decrypt(v.cipher, key);
    ASSERT_TRUE(plain.Ok()) << plain.Error();
    EXPECT_EQ(*plain, v.escaped);
  }
}

TEST_F(NetCipherTest, UndecipherableTextIsLoggedAndGivesEmptyText) {
  // Twenty base64 characters decode to 15 bytes, one short of an AES block. That gives a logged
  // error and an empty string, whereas the blank input below gives null.
  EXPECT_EQ(net->DecryptByTime("AAAAAAAAAAAAAAAAAAAA", 42).value_or("<null>"), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "GameNet: DecryptByTime:"));
  EXPECT_FALSE(net->DecryptByTime("   ", 42));
}

TEST(UrlEscapeTest, UnescapeReadsPlusAndHexPairsAndKeepsStrayPercents) {
  // A plus becomes a space, hex digits count in either case, and the last three pairs join into
  // one UTF-8 character.
  EXPECT_EQ(net::detail::UrlUnescape("a+b%2B%2bc%e7%8e%a9"), "a b++c玩");
  EXPECT_EQ(net::detail::UrlUnescape("100%"), "100%");
  // A percent sign without two hex digits after it stays as it is: "zz" are not digits, and "%4"
  // ends after one.
  EXPECT_EQ(net::detail::UrlUnescape("%zz%4"), "%zz%4");
}

// `key` is optional so that a null key and an empty one can be separate cases.
struct KeyCase {
  const char* name;
  std::optional<std::string> key;
  bool valid;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class AesKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AesKeyTest, KeyLengthsCountUtf8Bytes) {
  EXPECT_EQ(AesCrypto::CheckKey(GetParam().key), GetParam().valid);
}

// Lengths of 16, 24 and 32 bytes pass unless the key is blank. The two wide cases tell bytes from
// characters: 8 × 3 = 24 bytes is valid, while 16 × 3 = 48 is not, though 16 characters would be.
INSTANTIATE_TEST_SUITE_P(
    Keys, AesKeyTest,
    ::testing::Values(KeyCase{"Null", std::nullopt, false}, KeyCase{"Empty", "", false},
                      KeyCase{"Blank16", std::string(16, ' '), false},
                      KeyCase{"Fifteen", std::string(15, 'k'), false},
                      KeyCase{"Sixteen", std::string(16, 'k'), true},
                      KeyCase{"TwentyFour", std::string(24, 'k'), true},
                      KeyCase{"ThirtyTwo", std::string(32, 'k'), true},
                      // Eight characters of three bytes each: an AES-192 key of 24 bytes.
                      KeyCase{"EightWideCharacters", "密钥密钥密钥密钥", true},
                      KeyCase{"SixteenWideCharacters", "密钥密钥密钥密钥密钥密钥密钥密钥", false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(AesCryptoTest, TextFormsPassBadKeysAndBlankInputThrough) {
  const std::string key(32, 'k');
  const std::string iv(16, 'v');
  EXPECT_EQ(AesCrypto::Encrypt(std::string("plain"), std::string(15, 'k'), iv), "plain");
  EXPECT_EQ(AesCrypto::Encrypt(std::string("plain"), key, "short"), "plain");
  // Blank and null text give null, unlike the bad key and the short IV above, which give the input
  // back.
  EXPECT_FALSE(AesCrypto::Encrypt(std::string(" \t"), key, iv));
  EXPECT_FALSE(AesCrypto::Encrypt(std::optional<std::string>(), key, iv));
  const std::optional<std::string> cipher = AesCrypto::Encrypt(std::string("玩家"), key, iv);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(AesCrypto::Decrypt(cipher, key, iv), "玩家");
  EXPECT_THROW(AesCrypto::Decrypt(std::string("not base64!"), key, iv), AesCrypto::Error);
}

TEST(AesCryptoTest, ByteFormsPadTheKeyToAes256) {
  const base::Bytes plain = base::ToBytes("bytes");
  const std::optional<base::Bytes> cipher =
      AesCrypto::Encrypt(std::optional<base::Bytes>(plain), std::string(16, 'k'), std::string(16, 'v'));
  ASSERT_TRUE(cipher);
  // Five bytes of input are padded up to one full AES block of 16.
  EXPECT_EQ(cipher->size(), 16u);
  // The 16-byte key padded with blanks is the 32-byte key of these characters.
  const std::string padded = std::string(16, 'k') + std::string(16, ' ');
  EXPECT_EQ(AesCrypto::Decrypt(cipher, padded, std::string(16, 'v')), plain);
  // Five bytes are not a whole block, so the byte form answers null, where the text form throws on
  // input it cannot decode.
  EXPECT_FALSE(AesCrypto::Decrypt(std::optional<base::Bytes>(base::ToBytes("short")), std::string(16, 'k'),
                                  std::string(16, 'v')));
  EXPECT_EQ(AesCrypto::Encrypt(std::optional<base::Bytes>(plain), "bad", std::string(16, 'v')), plain);
}

}  // namespace
}  // namespace keel::test
