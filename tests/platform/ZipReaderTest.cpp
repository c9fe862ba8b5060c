/*
 * Builds small archives in memory, opens them with ZipReader and extracts them below a "target"
 * folder in a scratch folder, then compares the returned summary, the events raised and the files
 * on disk. EventLog turns the callbacks of a pass into text lines, so one vector comparison checks
 * both which events came and their order. Suites run over parameters cover the two ways to open an
 * archive and the hostile entries; the plain tests cover links already on disk, stepping, damaged
 * content and input that is not a zip. Whatever lies beside "target" counts as an escape unless
 * the test put it there.
 */
#include "platform/codec/ZipReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ArchiveFixture.h"
#include "CodecTestSupport.h"

namespace platform {
namespace {

using testing::FixtureEntry;
using testing::FixtureFormat;
using testing::ScratchFolder;

// Records the events of one pass as readable lines, and checks the progress of each file as it comes.
struct EventLog {
  std::vector<std::string> lines;
  std::vector<std::string> progressProblems;
  // Bytes reported so far for the current entry. It goes back to 0 when an entry starts, so each
  // file is judged from its own beginning.
  std::uint64_t lastProgress = 0;

  // The callbacks capture this log by address, so it must stay alive and in place for as long as
  // the pass can raise events.
  ExtractEvents Events() {
    ExtractEvents events;
    events.entryStarted = [this](const ArchiveEntry& e) {
      lines.push_back("started " + e.name + " " + std::to_string(e.size));
      lastProgress = 0;
    };
    events.progress = [this](const ArchiveEntry& e, std::uint64_t written) {
      // Progress must grow with each call and stay within the entry's size. A call reporting 0
      // bytes is a problem too, since 0 is not above the starting 0.
      if (written <= lastProgress || written > e.size)
        progressProblems.push_back(e.name + " " + std::to_string(written));
      lastProgress = written;
    };
    events.entryFinished = [this](const ArchiveEntry& e) {
      // The last progress must reach the full size. An empty file passes without a progress call,
      // as 0 equals 0; folders are exempt.
      if (e.kind == ArchiveEntry::Kind::File && lastProgress != e.size)
        progressProblems.push_back(e.name + " ends early");
      lines.push_back("finished " + e.name);
    };
    // Keeps the name and drops the message; tests that care about the wording look at the error of
    // the result instead.
    events.failed = [this](const std::string& name, const std::string&) {
      lines.push_back("failed " + name);
    };
    events.allFinished = [this](const ExtractSummary& s) {
      lines.push_back("all " + std::to_string(s.files) + " files " + std::to_string(s.directories) +
                      " folders " + std::to_string(s.bytes) + " bytes");
    };
    return events;
  }
};

// Called once to build the archive and again for the expected content, so the comparison relies on
// the same bytes coming back for the same size.
std::string Blob() {
  return base::ToString(testing::RandomBytes(200 * 1024));
}

std::vector<FixtureEntry> GoodEntries() {
  return {
      {"docs/", "", FixtureEntry::Type::Directory},
      {"docs/readme.txt", "hello"},
      {"data/deep/blob.bin", Blob()},  // its folders have no entries of their own
      {"naïve ünïcode.txt", "utf-8 name"},
      {"empty.txt", ""},
  };
}

enum class Source { File, Bytes };

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Source.
void PrintTo(Source source, std::ostream* os) {
  *os << (source == Source::File ? "File" : "Bytes");
}

class ZipReaderSourceTest : public ::testing::TestWithParam<Source> {
 protected:
  // The File variant leaves fixture.zip in the scratch folder, beside "target", and checks on
  // stray files have to allow for it.
  base::Result<ZipReader> OpenFixture(const std::vector<FixtureEntry>& entries) {
    base::Bytes zip = testing::WriteArchive(FixtureFormat::Zip, entries);
    if (GetParam() == Source::Bytes) return ZipReader::Open(std::move(zip));
    testing::WriteFile(scratch / "fixture.zip", zip);
    return ZipReader::Open(scratch / "fixture.zip");
  }

  ScratchFolder scratch;
};

// Opening and listing do not judge names: "../evil" is listed as stored, and refusing it is left
// to extraction.
TEST_P(ZipReaderSourceTest, ListsEntriesAsStoredWithoutWritingAnything) {
  std::vector<FixtureEntry> entries = GoodEntries();
  entries.push_back({"../evil", "pwned"});
  base::Result<ZipReader> zip = OpenFixture(entries);
  ASSERT_TRUE(zip.Ok()) << zip.Error();

  std::vector<std::string> listed;
  for (const ArchiveEntry& e : zip->Entries()) {
    listed.push_back(e.name + (e.kind == ArchiveEntry::Kind::Directory ? " dir " : " file ") +
                     std::to_string(e.size));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"docs/ dir 0", "docs/readme.txt file 5",
                                              "data/deep/blob.bin file 204800", "naïve ünïcode.txt file 10",
                                              "empty.txt file 0", "../evil file 5"}));
  EXPECT_EQ(testing::OutsideTarget(scratch.Path()), GetParam() == Source::File
                                                        ? std::vector<std::string>{"fixture.zip"}
                                                        : std::vector<std::string>{});
}

TEST_P(ZipReaderSourceTest, ExtractsEveryEntryWithItsEvents) {
  base::Result<ZipReader> zip = OpenFixture(GoodEntries());
  ASSERT_TRUE(zip.Ok()) << zip.Error();
  // A longer file from an earlier run must not leave its tail behind.
  testing::WriteFile(scratch / "target/docs/readme.txt", "an older and longer readme");

  EventLog log;
  base::Result<ExtractSummary> summary = zip->ExtractAll(scratch / "target", log.Events());
  ASSERT_TRUE(summary.Ok()) << summary.Error();

  // The totals count entries, not folders made on the way: "data/deep" is created but only "docs/"
  // counts, giving 1 folder. The bytes are 5 + 204800 + 10 + 0 = 204815.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"started docs/ 0", "finished docs/", "started docs/readme.txt 5",
                                      "finished docs/readme.txt", "started data/deep/blob.bin 204800",
                                      "finished data/deep/blob.bin", "started naïve ünïcode.txt 10",
                                      "finished naïve ünïcode.txt", "started empty.txt 0",
                                      "finished empty.txt", "all 4 files 1 folders 204815 bytes"}));
  // The streamed front() is evaluated only when the check fails, and then the vector has an
  // element.
  EXPECT_TRUE(log.progressProblems.empty()) << log.progressProblems.front();
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "target/docs/readme.txt")), "hello");
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "target/data/deep/blob.bin")), Blob());
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "target/naïve ünïcode.txt")), "utf-8 name");
  // An empty file has no content to write, yet it must still be created.
  EXPECT_TRUE(std::filesystem::is_regular_file(scratch / "target/empty.txt"));
}

INSTANTIATE_TEST_SUITE_P(Sources, ZipReaderSourceTest, ::testing::Values(Source::File, Source::Bytes),
                         [](const auto& info) { return info.param == Source::File ? "File" : "Bytes"; });

class ZipReaderHostileTest : public ::testing::TestWithParam<testing::HostileCase> {};

// The hostile entry sits between two others. The one before it is extracted, the hostile one
// raises "failed" without "started", and the pass ends there: the third entry raises nothing and
// no "all" line follows.
TEST_P(ZipReaderHostileTest, RefusesTheEntryAndWritesNothingOutsideTheFolder) {
  ScratchFolder scratch;
  testing::WriteFile(scratch / "victim", "untouched");
  base::Result<ZipReader> zip = ZipReader::Open(
      testing::WriteArchive(FixtureFormat::Zip, testing::AroundHostile(GetParam(), scratch.Path())));
  ASSERT_TRUE(zip.Ok()) << zip.Error();
  ASSERT_EQ(zip->Entries().size(), 3u);
  std::string hostileName = zip->Entries()[1].name;

  EventLog log;
  base::Result<ExtractSummary> summary = zip->ExtractAll(scratch / "target", log.Events());
  EXPECT_FALSE(summary.Ok());
  EXPECT_NE(summary.Error().find(hostileName), std::string::npos) << summary.Error();
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"started first.txt 8", "finished first.txt", "failed " + hostileName}));
  EXPECT_EQ(testing::OutsideTarget(scratch.Path()), std::vector<std::string>{"victim"});
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "victim")), "untouched");
  // symlink_status looks at the link itself. Following it would report a dangling link as absent
  // and hide that one had been created.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scratch / "target/link")));
}

// Drops the cases marked as possible in a tar only, which a zip fixture cannot carry.
std::vector<testing::HostileCase> ZipHostileCases() {
  std::vector<testing::HostileCase> cases = testing::HostileCases();
  std::erase_if(cases, [](const auto& c) { return c.tarOnly; });
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Entries, ZipReaderHostileTest, ::testing::ValuesIn(ZipHostileCases()),
                         [](const auto& info) { return info.param.label; });

// Links that are already in the target folder must not carry a write out of it either.
TEST(ZipReaderTest, DoesNotWriteThroughLinksAlreadyInTheFolder) {
  struct Case {
    const char* name;
    const char* linkName;
    const char* entryName;
    const char* outsideFile;
  };
  // In the first case a write through the link would create elsewhere/evil, in the second it would
  // overwrite elsewhere/victim.
  for (const Case& c : {Case{"folder link", "planted", "planted/evil", "elsewhere/evil"},
                        Case{"file link", "file.txt", "file.txt", "elsewhere/victim"}}) {
    ScratchFolder scratch;
    // The folder has to exist first, because create_symlink does not create missing parents.
    std::filesystem::create_directories(scratch / "target");
    testing::WriteFile(scratch / "elsewhere/victim", "untouched");
    std::filesystem::path linkTarget =
        std::string(c.linkName) == "planted" ? scratch / "elsewhere" : scratch / "elsewhere/victim";
    std::filesystem::create_symlink(linkTarget, scratch / "target" / c.linkName);

    base::Result<ZipReader> zip =
        ZipReader::Open(testing::WriteArchive(FixtureFormat::Zip, {{c.entryName, "pwned"}}));
    ASSERT_TRUE(zip.Ok()) << zip.Error();
    EXPECT_FALSE(zip->ExtractAll(scratch / "target").Ok()) << c.name;
    EXPECT_EQ(testing::OutsideTarget(scratch.Path()),
              (std::vector<std::string>{"elsewhere", "elsewhere/victim"}))
        << c.name;
    // The listing above stays the same if the victim is overwritten in place, so its content is
    // checked as well.
    EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "elsewhere/victim")), "untouched") << c.name;
  }
}

TEST(ZipReaderTest, StepsOneEntryAtATimeAndStopsWhenAsked) {
  ScratchFolder scratch;
  base::Result<ZipReader> zip = ZipReader::Open(
      testing::WriteArchive(FixtureFormat::Zip, {{"one.txt", "1"}, {"two.txt", "2"}, {"three.txt", "3"}}));
  ASSERT_TRUE(zip.Ok()) << zip.Error();
  EventLog log;
  base::Result<ArchiveExtractor> pass = zip->BeginExtract(scratch / "target", log.Events());
  ASSERT_TRUE(pass.Ok()) << pass.Error();
  ArchiveExtractor& extractor = pass.Value();

  EXPECT_EQ(extractor.Step(), ArchiveExtractor::State::Running);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"started one.txt 1", "finished one.txt"}));
  EXPECT_TRUE(std::filesystem::exists(scratch / "target/one.txt"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "target/two.txt"));

  // This step handles two.txt, so the stop falls between entries, with three.txt still to come.
  EXPECT_EQ(extractor.Step(), ArchiveExtractor::State::Running);
  extractor.Stop();
  EXPECT_EQ(extractor.Step(), ArchiveExtractor::State::Stopped);
  // Stopped is final: stepping again neither resumes the pass nor raises events.
  EXPECT_EQ(extractor.Step(), ArchiveExtractor::State::Stopped);
  EXPECT_FALSE(std::filesystem::exists(scratch / "target/three.txt"));
  // Two entries with two lines each make 4; an all-finished event would be the fifth.
  EXPECT_EQ(log.lines.size(), 4u) << "a stopped pass raises no all-finished event";
}

TEST(ZipReaderTest, DamagedContentFailsTheEntryAndLeavesNoPartialFile) {
  ScratchFolder scratch;
  std::string content(5000, 'k');
  // The entries are stored uncompressed so that the 5000 bytes appear literally in the archive and
  // can be found and altered.
  base::Bytes zip =
      testing::WriteArchive(FixtureFormat::StoredZip, {{"good.txt", "fine"}, {"damaged.txt", content}});
  auto at = std::search(zip.begin(), zip.end(), content.begin(), content.end());
  ASSERT_NE(at, zip.end());
  // Changing one byte in place moves no offsets or sizes, so the archive still opens and the
  // damage shows only during extraction.
  at[4000] = 'x';  // the checksum no longer matches

  base::Result<ZipReader> reader = ZipReader::Open(std::move(zip));
  ASSERT_TRUE(reader.Ok()) << reader.Error();
  EventLog log;
  base::Result<ExtractSummary> summary = reader->ExtractAll(scratch / "target", log.Events());
  EXPECT_FALSE(summary.Ok());
  EXPECT_EQ(log.lines.back(), "failed damaged.txt");
  // Entries finished before the failure stay on disk; only the damaged file must be gone.
  EXPECT_TRUE(std::filesystem::exists(scratch / "target/good.txt"));
  EXPECT_FALSE(std::filesystem::exists(scratch / "target/damaged.txt"));
}

TEST(ZipReaderTest, RefusesToOpenWhatIsNotAZip) {
  ScratchFolder scratch;
  base::Bytes zip = testing::WriteArchive(FixtureFormat::Zip, GoodEntries());
  std::vector<testing::BadInput> cases = {
      {"empty", {}},
      {"text", base::ToBytes("just some text, no archive")},
      {"a tar", testing::WriteArchive(FixtureFormat::Tar, {{"a.txt", "a"}})},
      {"cut before its central directory", testing::Prefix(zip, zip.size() / 2)},
  };
  for (testing::BadInput& c : cases) EXPECT_FALSE(ZipReader::Open(std::move(c.input)).Ok()) << c.name;
  // The path overload reports a missing file through its result as well.
  EXPECT_FALSE(ZipReader::Open(scratch / "missing.zip").Ok());
}

}  // namespace
}  // namespace platform
