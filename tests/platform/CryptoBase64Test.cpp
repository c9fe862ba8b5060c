/*
 * Tests Base64 in both directions against published pairs, then what the decoder tolerates and
 * what it refuses. White space may stand anywhere, while foreign characters, wrong lengths and
 * misplaced padding must each give an error that says why. A final round trip covers all byte
 * values.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct Vector {
  std::string plain;
  std::string encoded;
};

// RFC 4648, section 10, and a pair that needs the last two letters of the standard alphabet.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff", "+/8="},
};

// The last pair traced: fb ff is 111110 111111 1111, which reads as 62, 63 and, filled up with two
// zero bits, 60, hence "+/8" and one "=".
TEST(CryptoBase64Test, MatchesTheRfc4648Vectors) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(Base64::Encode(base::ToBytes(v.plain)), v.encoded) << "'" << v.plain << "'";
    base::Result<base::Bytes> decoded = Base64::Decode(v.encoded);
    ASSERT_TRUE(decoded.Ok()) << v.encoded << ": " << decoded.Error();
    EXPECT_EQ(base::ToString(*decoded), v.plain) << v.encoded;
  }
}

TEST(CryptoBase64Test, DecodingPassesOverWhiteSpaceAnywhere) {
  // White space must not count towards the length: the first text has 10 characters, of which 8
  // are Base64. It may also split the letters from their padding, and a text of nothing else
  // decodes to no bytes.
  for (const char* text :
       {"Zm9v\r\nYmFy", " Zm9vYmFy ", "Zm 9v\tYm\nFy\n", "\vZm9vYmFy\f", "Zm9vYmE\n=", "\n\n"}) {
    base::Result<base::Bytes> decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded.Ok()) << "'" << text << "': " << decoded.Error();
    std::string expected = std::string(text) == "\n\n"                        ? ""
                           : std::string(text).find('=') != std::string::npos ? "fooba"
                                                                              : "foobar";
    EXPECT_EQ(base::ToString(*decoded), expected) << "'" << text << "'";
  }
}

TEST(CryptoBase64Test, RefusesEverythingElseWithAReason) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // Printable strangers are quoted in the error, others given in hex. The text with a zero byte
  // needs its explicit length, or the string would end before it. "Zg==Zg==" has a valid length,
  // so it can fail only because letters follow the padding.
  const Case cases[] = {
      {"Zm9v!mFy", "'!' is not Base64"},
      {"Zm9v-_==", "'-' is not Base64"},  // the URL-safe alphabet is another encoding
      {std::string("Zm9\0", 4), "byte 0x00"},
      {"Zm9\xc3\xa9", "byte 0xc3"},
      {"Zg=", "not a multiple of 4"},
      {"Zm9vY", "not a multiple of 4"},
      {"Zg", "not a multiple of 4"},
      {"Z===", "3 padding"},
      {"====", "4 padding"},
      {"Zg==Zg==", "after the padding"},
      {"Z=g=", "after the padding"},
  };
  for (const Case& c : cases) {
    base::Result<base::Bytes> decoded = Base64::Decode(c.text);
    ASSERT_FALSE(decoded.Ok()) << "'" << c.text << "'";
    EXPECT_NE(decoded.Error().find(c.reason), std::string::npos) << "'" << c.text << "': " << decoded.Error();
  }
}

TEST(CryptoBase64Test, EveryByteValueSurvives) {
  base::Bytes all;
  for (int value = 0; value < 256; ++value) all.push_back(static_cast<std::uint8_t>(value));
  // Lengths 256, 255 and 254 leave 1, 0 and 2 bytes after the last full group of three, so the
  // encodings end in two, no and one "=".
  for (std::size_t size : {all.size(), all.size() - 1, all.size() - 2}) {
    base::Bytes data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
    base::Result<base::Bytes> back = Base64::Decode(Base64::Encode(data));
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_TRUE(*back == data) << size;
  }
}

}  // namespace
}  // namespace platform
