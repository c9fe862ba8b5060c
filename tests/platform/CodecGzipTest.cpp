/*
 * Checks Gzip in both directions against the gzip command-line tool, then its refusals and its
 * output cap. Stored and freshly made streams of the tool must decode, and the tool must read what
 * Gzip::Compress writes at each tried level. The cap test also runs Zlib, since the same table of
 * streams and decoders serves both codecs.
 */
#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Zlib.h"

namespace platform {
namespace {

using base::Bytes;
using base::ByteView;
using base::Result;
using base::ToBytes;
using testing::Quoted;
using testing::ScratchFolder;

TEST(CodecGzipTest, DecodesStreamsOfTheGzipTool) {
  struct Case {
    const char* file;
    std::string content;
  };
  // A gzip file may hold several members in a row, and their contents are joined; stopping after
  // the first would lose "second\n".
  for (const Case& c : {Case{"lines.txt.gz", testing::Lines()}, Case{"two-members.gz", "first\nsecond\n"}}) {
    base::Result<base::Bytes> text = Gzip::Decompress(testing::ReadTestData(c.file));
    ASSERT_TRUE(text.Ok()) << c.file << ": " << text.Error();
    EXPECT_EQ(base::ToString(*text), c.content) << c.file;
  }
}

TEST(CodecGzipTest, DecodesWhatTheGzipToolMakesOfBinaryData) {
  ScratchFolder scratch;
  // Random bytes barely compress, so the stream is about as long as the data, unlike the
  // repetitive text used elsewhere.
  base::Bytes data = testing::RandomBytes(300 * 1024);
  testing::WriteFile(scratch / "blob", data);
  testing::ToolRun run = testing::RunTool("gzip -c " + Quoted(scratch / "blob"));
  ASSERT_EQ(run.exitCode, 0);
  base::Result<base::Bytes> back = Gzip::Decompress(run.output);
  ASSERT_TRUE(back.Ok()) << back.Error();
  EXPECT_TRUE(*back == data);
}

TEST(CodecGzipTest, TheGzipToolDecodesEveryLevel) {
  ScratchFolder scratch;
  std::string lines = testing::Lines();
  // Out-of-range levels are clamped, not passed on to fail inside zlib.
  for (int level : {0, 1, 6, 9, -5, 42}) {
    testing::WriteFile(scratch / "out.gz", Gzip::Compress(base::ToBytes(lines), level));
    testing::ToolRun run = testing::RunTool("gzip -dc " + Quoted(scratch / "out.gz"));
    EXPECT_EQ(run.exitCode, 0) << "level " << level;
    EXPECT_EQ(base::ToString(run.output), lines) << "level " << level;
  }
  // Level 0 stores the data uncompressed, so equal sizes here would mean that the level had no
  // effect.
  EXPECT_GT(Gzip::Compress(base::ToBytes(lines), 0).size(), Gzip::Compress(base::ToBytes(lines), 9).size());
}

TEST(CodecGzipTest, RefusesWhatIsNotOneCompleteGzipStream) {
  base::Bytes good = testing::ReadTestData("lines.txt.gz");
  // The trailer has 8 bytes, so b.size() - 8 is the lowest byte of the checksum and b.back() the
  // highest of the length, where flipping bit 0 shifts the length by 16 MiB. The compressed data
  // stays intact in both rows, so only a check of the trailer can refuse them.
  testing::ExpectRefused(
      {
          {"empty input", {}},
          {"plain text", base::ToBytes("line 0\nline 1\n")},
          {"a zlib stream", Zlib::Compress(base::ToBytes(testing::Lines()))},
          {"truncated trailer", testing::Prefix(good, good.size() - 1)},
          {"cut in the middle", testing::Prefix(good, good.size() / 2)},
          // The trailer ends with the checksum, then the length, both little-endian.
          {"wrong length", testing::Changed(good, [](base::Bytes& b) { b.back() ^= 0x01; })},
          {"wrong checksum", testing::Changed(good, [](base::Bytes& b) { b[b.size() - 8] ^= 0x01; })},
          {"garbage after the member", testing::Changed(good, [](base::Bytes& b) { b.push_back('x'); })},
      },
      [](ByteView data) { return Gzip::Decompress(data); }, "Gzip");
}

// The cap holds on every way through the decoders: one gzip member (decoded in one pass), several
// members and zlib streams (decoded step by step, growing the output many times).
TEST(CodecGzipTest, PlainContentBeyondTheCapIsRefused) {
  const Bytes lines = ToBytes(testing::Lines());
  // 3 MiB of one letter shrink to a few KiB, so the output has to grow far past the size of the
  // input.
  const Bytes repeated(3 * 1024 * 1024, 'a');
  Bytes twoMembers = Gzip::Compress(lines);
  const Bytes second = Gzip::Compress(repeated);
  twoMembers.insert(twoMembers.end(), second.begin(), second.end());
  Bytes bothPlain = lines;
  bothPlain.insert(bothPlain.end(), repeated.begin(), repeated.end());
  struct Case {
    const char* label;
    Bytes stream;
    Bytes plain;
    // The cap is an explicit argument, so the same row can run once at its exact size and once a
    // byte below it.
    Result<Bytes> (*decode)(ByteView, std::size_t);
    const char* codec;
  };
  const std::vector<Case> cases = {
      {"one gzip member", Gzip::Compress(lines), lines, &Gzip::Decompress, "Gzip"},
      {"two gzip members", twoMembers, bothPlain, &Gzip::Decompress, "Gzip"},
      {"zlib", Zlib::Compress(repeated), repeated, &Zlib::Decompress, "Zlib"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Result<Bytes> whole = c.decode(c.stream, c.plain.size());
    ASSERT_TRUE(whole.Ok()) << whole.Error();
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of bytes, as EXPECT_EQ
    // would try to.
    EXPECT_TRUE(*whole == c.plain);
    // One byte less than the content needs must fail, which together with the pass above pins the
    // cap as inclusive.
    testing::ExpectRefused(
        {{c.label, c.stream}}, [&](ByteView stream) { return c.decode(stream, c.plain.size() - 1); },
        c.codec);
  }
}

}  // namespace
}  // namespace platform
