/*
 * Checks AES in CBC mode against published vectors, then its padding and its refusals. The vectors
 * hold whole blocks without padding while Encrypt always adds some, so the tests compare prefixes
 * and build the missing padding block themselves. The later tests borrow keys and cipher texts
 * from the same table.
 */
#include "platform/crypto/Aes.h"

#include <gtest/gtest.h>

#include <string>

#include "CodecTestSupport.h"

namespace platform {
namespace {

// Takes two digits per byte and drops an odd last one; std::stoi throws where a pair does not
// start with a hex digit. Writing the condition as i + 1 < size keeps the empty string from
// wrapping below zero.
base::Bytes Hex(std::string_view hex) {
  base::Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// The first argument is taken by value, so constants such as kPlain can be passed and stay
// unchanged.
base::Bytes Concat(base::Bytes a, const base::Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// NIST SP 800-38A, F.2: four plain blocks, the same IV, one key per AES size.
const base::Bytes kIv = Hex("000102030405060708090a0b0c0d0e0f");
const base::Bytes kPlain =
    Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");

struct NistCase {
  const char* name;
  base::Bytes key;
  base::Bytes cipher;
};

// The key length alone selects the variant: 16, 24 or 32 bytes.
const NistCase kNist[] = {
    {"CBC-AES128", Hex("2b7e151628aed2a6abf7158809cf4f3c"),
     Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7")},
    {"CBC-AES192", Hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b"),
     Hex("4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd")},
    {"CBC-AES256", Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
     Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b")},
};

TEST(CryptoAesTest, MatchesTheNistVectorsInBothDirections) {
  for (const NistCase& c : kNist) {
    base::Result<base::Bytes> sealed = Aes::Encrypt(kPlain, c.key, kIv);
    ASSERT_TRUE(sealed.Ok()) << c.name << ": " << sealed.Error();
    // 64 plain bytes already fill four blocks, yet padding still adds a fifth: 80 bytes in all.
    ASSERT_EQ(sealed->size(), kPlain.size() + Aes::kBlockSize) << c.name << ": one block of padding";
    EXPECT_TRUE(testing::Prefix(*sealed, kPlain.size()) == c.cipher) << c.name;

    // The published blocks decrypt once a block of padding, chained on the last of them, follows.
    base::Bytes last(c.cipher.end() - Aes::kBlockSize, c.cipher.end());
    // Encrypting nothing yields just the padding block. CBC mixes each block with the cipher block
    // before it, so passing the last published block as the IV gives the same bytes as encrypting
    // the padding in fifth place.
    base::Result<base::Bytes> padding = Aes::Encrypt({}, c.key, last);
    ASSERT_TRUE(padding.Ok()) << padding.Error();
    base::Result<base::Bytes> opened = Aes::Decrypt(Concat(c.cipher, *padding), c.key, kIv);
    ASSERT_TRUE(opened.Ok()) << c.name << ": " << opened.Error();
    EXPECT_TRUE(*opened == kPlain) << c.name;
  }
}

TEST(CryptoAesTest, PadsWithPkcs7) {
  const base::Bytes& key = kNist[0].key;
  // Sizes on both sides of one and two block ends, and the empty input.
  for (std::size_t size : {0, 1, 15, 16, 17, 31, 32, 33}) {
    base::Bytes data = testing::Prefix(Concat(kPlain, kPlain), size);
    // Always 1 to 16 and never 0: size 15 gives 1, 16 gives 16 and 17 gives 15.
    std::size_t pad = Aes::kBlockSize - size % Aes::kBlockSize;
    base::Result<base::Bytes> sealed = Aes::Encrypt(data, key, kIv);
    ASSERT_TRUE(sealed.Ok()) << sealed.Error();
    ASSERT_EQ(sealed->size(), size + pad) << size;
    // Padding by hand and encrypting gives the same blocks, followed by one more of padding.
    base::Result<base::Bytes> byHand =
        Aes::Encrypt(Concat(data, base::Bytes(pad, static_cast<std::uint8_t>(pad))), key, kIv);
    ASSERT_TRUE(byHand.Ok()) << byHand.Error();
    // With 15 bytes, sealed is one block. The hand-padded 16 bytes encrypt to two, and the first
    // of them must equal sealed.
    EXPECT_TRUE(testing::Prefix(*byHand, sealed->size()) == *sealed) << size;

    base::Result<base::Bytes> opened = Aes::Decrypt(*sealed, key, kIv);
    ASSERT_TRUE(opened.Ok()) << size << ": " << opened.Error();
    EXPECT_TRUE(*opened == data) << size;
  }
}

TEST(CryptoAesTest, RefusesBadKeysIvsLengthsAndPadding) {
  const base::Bytes& key = kNist[0].key;
  // The decrypt flag picks the direction, and errorPart is the text that the error must contain.
  struct Case {
    const char* name;
    bool decrypt;
    base::Bytes data;
    base::Bytes key;
    base::Bytes iv;
    const char* errorPart;
  };
  // Each case spoils one argument and leaves the others valid, so the expected message can be tied
  // to one check. The 63 bytes are one short of four blocks, and the 33-byte key is the AES-256
  // key with one byte added.
  const Case cases[] = {
      {"no key", false, kPlain, {}, kIv, "key has 0 bytes"},
      {"15-byte key", false, kPlain, testing::Prefix(key, 15), kIv, "key has 15 bytes"},
      {"33-byte key", true, kNist[0].cipher, Concat(kNist[2].key, {1}), kIv, "key has 33 bytes"},
      {"no IV", false, kPlain, key, {}, "IV has 0 bytes"},
      {"17-byte IV", true, kNist[0].cipher, key, Concat(kIv, {1}), "IV has 17 bytes"},
      {"empty cipher text", true, {}, key, kIv, "non-empty multiple of 16"},
      {"cipher text of 63 bytes", true, testing::Prefix(kNist[0].cipher, 63), key, kIv,
       "non-empty multiple of 16"},
      // The published blocks end in a plain byte of 0x10 after bytes that are not: no valid padding.
      {"bad padding", true, kNist[0].cipher, key, kIv, "bad padding"},
  };
  for (const Case& c : cases) {
    base::Result<base::Bytes> result =
        c.decrypt ? Aes::Decrypt(c.data, c.key, c.iv) : Aes::Encrypt(c.data, c.key, c.iv);
    ASSERT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.Error().find(c.errorPart), std::string::npos) << c.name << ": " << result.Error();
  }
}

}  // namespace
}  // namespace platform
