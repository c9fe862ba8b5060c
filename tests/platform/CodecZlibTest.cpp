/*
 * Tests the zlib codec against the format itself and not just against its own output. Fixed
 * streams must decode to "hello", and the header and trailer of a compressed text are checked bit
 * by bit, with the checksum recomputed by the local Adler32. Streams derived from a good one by
 * small changes must all be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "CodecTestSupport.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Zlib.h"

namespace platform {
namespace {

// The Adler-32 checksum as RFC 1950 defines it, independent of zlib's own.
std::uint32_t Adler32(base::ByteView data) {
  // For "hello" a ends at 1 + 532 = 533 (0x0215) and b at 105 + 206 + 314 + 422 + 533 = 1580
  // (0x062c), which gives the trailer 06 2c 02 15 of the streams below.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

TEST(CodecZlibTest, DecodesPublishedStreams) {
  struct Case {
    const char* name;
    base::Bytes stream;
  };
  std::vector<Case> cases = {
      // Built by hand from RFC 1950/1951: header, one stored block of 5 bytes, Adler-32 of "hello".
      {"stored block",
       {0x78, 0x01, 0x01, 0x05, 0x00, 0xfa, 0xff, 'h', 'e', 'l', 'l', 'o', 0x06, 0x2c, 0x02, 0x15}},
      // Fixed Huffman codes at the strongest level.
      {"fixed codes", {0x78, 0xda, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x07, 0x00, 0x06, 0x2c, 0x02, 0x15}},
  };
  for (const Case& c : cases) {
    base::Result<base::Bytes> text = Zlib::Decompress(c.stream);
    ASSERT_TRUE(text.Ok()) << c.name << ": " << text.Error();
    EXPECT_EQ(base::ToString(*text), "hello") << c.name;
  }
}

TEST(CodecZlibTest, WritesTheFramingOfRfc1950AtTheStrongestLevel) {
  base::Bytes data = base::ToBytes(testing::Lines());
  base::Bytes stream = Zlib::Compress(data);
  // Two header bytes and four of checksum; the indexing below relies on them.
  ASSERT_GE(stream.size(), 6u);
  EXPECT_EQ(stream[0] & 0x0f, 8) << "compression method deflate";
  EXPECT_EQ((stream[0] << 8 | stream[1]) % 31, 0) << "header check bits";
  EXPECT_EQ(stream[1] >> 6, 3) << "level 9 is flagged as maximum compression";
  // The checksum is stored big-endian. The top byte is widened first, because shifting a promoted
  // int by 24 could reach its sign bit.
  std::uint32_t trailer = std::uint32_t{stream[stream.size() - 4]} << 24 | stream[stream.size() - 3] << 16 |
                          stream[stream.size() - 2] << 8 | stream[stream.size() - 1];
  EXPECT_EQ(trailer, Adler32(data));
}

TEST(CodecZlibTest, RefusesWhatIsNotOneCompleteZlibStream) {
  // Prefix and Changed work on copies, so good stays intact for the next case. Flipping the lowest
  // bit of the second byte moves the 16-bit header value by one, so it is no longer a multiple of
  // 31.
  base::Bytes good = Zlib::Compress(base::ToBytes(testing::Lines()));
  testing::ExpectRefused(
      {
          {"empty input", {}},
          {"a gzip stream", Gzip::Compress(base::ToBytes(testing::Lines()))},
          {"truncated checksum", testing::Prefix(good, good.size() - 2)},
          {"wrong checksum", testing::Changed(good, [](base::Bytes& b) { b.back() ^= 0x01; })},
          {"bad header check", testing::Changed(good, [](base::Bytes& b) { b[1] ^= 0x01; })},
          {"data after the end", testing::Changed(good, [](base::Bytes& b) { b.push_back(0); })},
      },
      [](base::ByteView data) { return Zlib::Decompress(data); }, "Zlib");
}

}  // namespace
}  // namespace platform
