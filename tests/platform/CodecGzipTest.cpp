#include <gtest/gtest.h>

#include "CodecTestSupport.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Zlib.h"

namespace platform {
namespace {

using testing::Quoted;
using testing::ScratchFolder;

TEST(CodecGzipTest, DecodesStreamsOfTheGzipTool) {
  struct Case {
    const char* file;
    std::string content;
  };
  for (const Case& c : {Case{"lines.txt.gz", testing::Lines()}, Case{"two-members.gz", "first\nsecond\n"}}) {
    base::Result<base::Bytes> text = Gzip::Decompress(testing::ReadTestData(c.file));
    ASSERT_TRUE(text.Ok()) << c.file << ": " << text.Error();
    EXPECT_EQ(base::ToString(*text), c.content) << c.file;
  }
}

TEST(CodecGzipTest, DecodesWhatTheGzipToolMakesOfBinaryData) {
  ScratchFolder scratch;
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
  EXPECT_GT(Gzip::Compress(base::ToBytes(lines), 0).size(), Gzip::Compress(base::ToBytes(lines), 9).size());
}

TEST(CodecGzipTest, RefusesWhatIsNotOneCompleteGzipStream) {
  base::Bytes good = testing::ReadTestData("lines.txt.gz");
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
      [](base::ByteView data) { return Gzip::Decompress(data); }, "Gzip");
}

}  // namespace
}  // namespace platform
