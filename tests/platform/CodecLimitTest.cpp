// Every decoder of outside input has a maximum output: a bomb (a few bytes that expand to gigabytes) is
// refused with a logged error naming the limit, and content up to the limit still decodes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "CodecTestSupport.h"
#include "platform/codec/Bzip2.h"
#include "platform/codec/DecodeLimits.h"
#include "platform/codec/Gzip.h"
#include "platform/codec/Tar.h"
#include "platform/codec/ZipReader.h"
#include "platform/codec/Zlib.h"

namespace platform {
namespace {

using testing::ScratchFolder;

// Tested on both sides: 100000 bytes must decode and 100001 must not.
constexpr std::size_t kSmallLimit = 100000;

// Gives the codecs one shape so that a single test body serves them. The name is also the suffix
// of the test's name, which gtest limits to letters, digits and underscores, and the text looked
// for in the log, so it must match what the codec logs.
struct CappedDecoder {
  std::string name;
  std::function<base::Bytes(base::ByteView)> encode;
  std::function<base::Result<base::Bytes>(base::ByteView, std::size_t)> decode;
};

// Gzip::Compress has an optional level, which a std::function of one argument could not leave out,
// hence the lambda around it. Tar packs the data as a single entry, and the dereference relies on
// that packing succeeding.
std::vector<CappedDecoder> CappedDecoders() {
  return {
      {"Gzip", [](base::ByteView d) { return Gzip::Compress(d); }, Gzip::Decompress},
      {"Zlib", [](base::ByteView d) { return Zlib::Compress(d); }, Zlib::Decompress},
      {"Bzip2", [](base::ByteView d) { return Bzip2::Compress(d); }, Bzip2::Decompress},
      {"Tar", [](base::ByteView d) { return *Tar::Pack(d, "data"); }, Tar::Unpack},
  };
}

class CodecLimitTest : public ::testing::TestWithParam<CappedDecoder> {};

TEST_P(CodecLimitTest, RefusesContentPastTheLimitAndKeepsContentUpToIt) {
  const CappedDecoder& codec = GetParam();
  auto log = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(log);
  // The limit counts decoded content and not the stream: for Tar, headers and padding make the
  // input longer than the limit, yet it must still decode.
  const base::Result<base::Bytes> atLimit =
      codec.decode(codec.encode(base::Bytes(kSmallLimit, 'a')), kSmallLimit);
  ASSERT_TRUE(atLimit.Ok()) << atLimit.Error();
  EXPECT_EQ(atLimit->size(), kSmallLimit);

  const base::Result<base::Bytes> past =
      codec.decode(codec.encode(base::Bytes(kSmallLimit + 1, 'a')), kSmallLimit);
  EXPECT_FALSE(past.Ok());
  // PassesLimit builds the expected wording from the same number, so an error of another kind,
  // such as a damaged stream, does not satisfy the test.
  EXPECT_NE(past.Error().find(PassesLimit(kSmallLimit)), std::string::npos) << past.Error();
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, codec.name)) << past.Error();
  base::Log::RemoveSink(log);
}

// Found by gtest through argument-dependent lookup; without it a parameter would be printed as raw
// bytes.
void PrintTo(const CappedDecoder& codec, std::ostream* out) {
  *out << codec.name;
}

INSTANTIATE_TEST_SUITE_P(Decoders, CodecLimitTest, ::testing::ValuesIn(CappedDecoders()),
                         [](const auto& info) { return info.param.name; });

// The default cap, as the client's callers get it: a stream of zeros of a few KiB that would give 1 MiB
// more than kMaxDecodedBytes.
TEST(CodecDefaultLimitTest, RefusesABombOfEveryStreamCodec) {
  // The plain input is held in memory in full for each codec, so raising kMaxDecodedBytes raises
  // the memory that this test needs.
  for (const CappedDecoder& codec : CappedDecoders()) {
    if (codec.name == "Tar") continue;  // a tar stores its content whole: no bomb, only a large input
    const base::Bytes bomb = codec.encode(base::Bytes(kMaxDecodedBytes + (1 << 20), 0));
    // Confirms that the input really is tiny, so that the refusal comes from the output size.
    EXPECT_LT(bomb.size(), 1u << 20) << codec.name;
    EXPECT_FALSE(codec.decode(bomb, kMaxDecodedBytes).Ok()) << codec.name;
  }
}

// GNU tar writes a file that is mostly holes as a map of its data runs: a 1 GiB file takes a few KiB.
struct SparseCase {
  // Goes into the tool's --format option and also becomes the suffix of the test's name.
  const char* format;
};

void PrintTo(const SparseCase& c, std::ostream* out) {
  *out << c.format;
}

class SparseTarTest : public ::testing::TestWithParam<SparseCase> {};

TEST_P(SparseTarTest, IsRefusedInMemoryAndOnDisk) {
  ScratchFolder scratch;
  testing::WriteFile(scratch / "holes.bin", "data at the start");
  // Extends the 17 bytes to 1 GiB without writing the rest, which leaves a hole where the file
  // system supports sparse files.
  std::filesystem::resize_file(scratch / "holes.bin", std::uint64_t{1} << 30);
  const std::string tarFile = (scratch / "sparse.tar").string();
  ASSERT_EQ(testing::RunTool("tar -C " + testing::Quoted(scratch.Path()) + " --sparse --format=" +
                             GetParam().format + " -cf " + testing::Quoted(tarFile) + " holes.bin")
                .exitCode,
            0);
  const base::Bytes tar = testing::ReadFile(tarFile);
  // Shows that the tool stored a map of the data. Had it written the hole out, the archive would
  // exceed 1 GiB and the test would no longer be about a sparse entry.
  ASSERT_LT(tar.size(), 64u * 1024);

  auto log = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(log);
  const base::Result<base::Bytes> content = Tar::Unpack(tar);
  EXPECT_FALSE(content.Ok());
  EXPECT_NE(content.Error().find("sparse entries are refused"), std::string::npos) << content.Error();

  const base::Result<ExtractSummary> extracted = Tar::UnpackToFolder(tarFile, scratch / "out");
  EXPECT_FALSE(extracted.Ok());
  EXPECT_NE(extracted.Error().find("sparse entries are refused"), std::string::npos) << extracted.Error();
  EXPECT_FALSE(std::filesystem::exists(scratch / "out/holes.bin"));
  // One error for each of the two calls: a refusal is logged once and not again on its way to the
  // caller.
  EXPECT_EQ(log->Count(base::LogLevel::Error), 2u);
  base::Log::RemoveSink(log);
}

INSTANTIATE_TEST_SUITE_P(GnuTar, SparseTarTest, ::testing::Values(SparseCase{"gnu"}, SparseCase{"posix"}),
                         [](const auto& info) { return std::string(info.param.format); });

struct BudgetCase {
  const char* name;
  testing::FixtureFormat format;
};

void PrintTo(const BudgetCase& c, std::ostream* out) {
  *out << c.name;
}

class ExtractionBudgetTest : public ::testing::TestWithParam<BudgetCase> {
 protected:
  // Both extractors read from a path, so the bytes go to a file first. Each call overwrites that
  // file, so callers pass a different folder each time to keep the results of two passes apart.
  base::Result<ExtractSummary> Extract(const base::Bytes& archive, const std::filesystem::path& folder,
                                       std::uint64_t budget) {
    const std::filesystem::path file = scratch_ / "archive";
    testing::WriteFile(file, archive);
    if (GetParam().format == testing::FixtureFormat::Tar) return Tar::UnpackToFolder(file, folder, budget);
    // The opened reader is a temporary that lives until the end of this statement, long enough for
    // ExtractAll.
    return ZipReader::Open(file)->ExtractAll(folder, {}, budget);
  }

  ScratchFolder scratch_;
};

TEST_P(ExtractionBudgetTest, EndsThePassAtTheEntryThatWouldPassIt) {
  const base::Bytes archive = testing::WriteArchive(
      GetParam().format, {{"first.bin", std::string(600, 'a')}, {"second.bin", std::string(600, 'b')}});
  auto log = std::make_shared<base::CaptureLogSink>();
  base::Log::AddSink(log);

  // A budget equal to the content, 600 + 600 = 1200, is enough: it is inclusive, like the decode
  // limits.
  const base::Result<ExtractSummary> all = Extract(archive, scratch_ / "all", 1200);
  ASSERT_TRUE(all.Ok()) << all.Error();
  EXPECT_EQ(all->bytes, 1200u);

  // After first.bin, 400 of the 1000 bytes remain, too few for the 600 of second.bin.
  const base::Result<ExtractSummary> cut = Extract(archive, scratch_ / "cut", 1000);
  EXPECT_FALSE(cut.Ok());
  EXPECT_NE(cut.Error().find(
                "entry 'second.bin': refused: the pass would write more than its budget of 1000 bytes"),
            std::string::npos)
      << cut.Error();
  // Entries written before the refusal stay on disk; a failed pass is not rolled back.
  EXPECT_TRUE(std::filesystem::exists(scratch_ / "cut/first.bin"));
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "cut/second.bin"));
  EXPECT_TRUE(log->Contains(base::LogLevel::Error, "budget of 1000 bytes"));
  base::Log::RemoveSink(log);
}

// The Zip fixture is compressed, so 600 equal letters take far fewer bytes in the archive; the
// same expectations for both formats show that the budget counts bytes written, not bytes read.
INSTANTIATE_TEST_SUITE_P(Archives, ExtractionBudgetTest,
                         ::testing::Values(BudgetCase{"Zip", testing::FixtureFormat::Zip},
                                           BudgetCase{"Tar", testing::FixtureFormat::Tar}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
