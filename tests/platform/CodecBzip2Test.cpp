/*
 * Checks Bzip2 against the bzip2 command-line tool and not only against itself: stored streams and
 * one made on the spot are decoded, and a stream from Bzip2::Compress is handed to the tool. The
 * last test spoils a good stream in several ways and expects each to be refused.
 */
#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "platform/codec/Bzip2.h"
#include "platform/codec/Gzip.h"

namespace platform {
namespace {

using testing::Quoted;
using testing::ScratchFolder;

// Every byte value, including sequences that are not UTF-8, so any reading as text would change them.
base::Bytes AllByteValues() {
  base::Bytes bytes;
  for (int round = 0; round < 64; ++round) {
    // XOR with a fixed round only reorders the 256 values, so each round still holds every value
    // once: round 1 begins 1, 0, 3, 2. The result has 64 * 256 = 16384 bytes.
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value ^ round));
  }
  return bytes;
}

TEST(CodecBzip2Test, DecodesStreamsOfTheBzip2Tool) {
  struct Case {
    const char* file;
    std::string content;
  };
  // Streams placed back to back decode to their joined content; a decoder that stopped at the
  // first end mark would lose the rest.
  for (const Case& c :
       {Case{"lines.txt.bz2", testing::Lines()}, Case{"two-streams.bz2", "first\nsecond\n"}}) {
    base::Result<base::Bytes> text = Bzip2::Decompress(testing::ReadTestData(c.file));
    ASSERT_TRUE(text.Ok()) << c.file << ": " << text.Error();
    EXPECT_EQ(base::ToString(*text), c.content) << c.file;
  }
}

TEST(CodecBzip2Test, BinaryContentCrossesTheToolUnchangedBothWays) {
  ScratchFolder scratch;
  base::Bytes data = AllByteValues();
  testing::WriteFile(scratch / "blob", data);
  testing::ToolRun made = testing::RunTool("bzip2 -c " + Quoted(scratch / "blob"));
  ASSERT_EQ(made.exitCode, 0);
  base::Result<base::Bytes> decoded = Bzip2::Decompress(made.output);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  EXPECT_TRUE(*decoded == data);

  testing::WriteFile(scratch / "ours.bz2", Bzip2::Compress(data));
  testing::ToolRun read = testing::RunTool("bzip2 -dc " + Quoted(scratch / "ours.bz2"));
  ASSERT_EQ(read.exitCode, 0);
  EXPECT_TRUE(read.output == data);
}

TEST(CodecBzip2Test, RefusesWhatIsNotCompleteBzip2Streams) {
  base::Bytes good = testing::ReadTestData("lines.txt.bz2");
  // The last bytes of a bzip2 stream hold its end mark and checksum, so cutting 4 of them leaves a
  // stream that never ends properly.
  testing::ExpectRefused(
      {
          {"empty input", {}},
          {"a gzip stream", Gzip::Compress(base::ToBytes(testing::Lines()))},
          {"truncated", testing::Prefix(good, good.size() - 4)},
          {"damaged block", testing::Changed(good, [](base::Bytes& b) { b[b.size() / 2] ^= 0x10; })},
          {"garbage after the stream", testing::Changed(good, [](base::Bytes& b) { b.push_back('x'); })},
      },
      [](base::ByteView data) { return Bzip2::Decompress(data); }, "Bzip2");
}

}  // namespace
}  // namespace platform
