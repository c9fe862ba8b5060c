/*
 * Checks the text form of a version list: parsing, composing, writing it whole and appending
 * single lines to a journal. The tests pass strings to VersionListText::Parse or build a
 * VersionFileMap by hand, then compare entries or exact bytes. Two parameterised suites separate a
 * line that is merely left out from a line that fails the whole list with a logged error. Tests
 * that write files do so under a TempDir.
 */
#include "client/update/VersionListText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "support/EngineFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

namespace {

using keel::test::EngineTest;
using keel::test::TempDir;

// Both digests are 32 lower-case hex digits, the form Parse accepts. They differ so that a test
// can tell which of two lines supplied an entry.
const std::string kMd5A = "0123456789abcdef0123456789abcdef";
const std::string kMd5B = "fedcba9876543210fedcba9876543210";

UpdateFileInfo Entry(std::string key, std::string abId, std::uint64_t size, std::string md5, bool done) {
  UpdateFileInfo entry;
  entry.key = std::move(key);
  entry.abId = std::move(abId);
  entry.size = size;
  entry.md5 = std::move(md5);
  entry.downloadDone = done;
  return entry;
}

// The header shares the entry type: its key is "version" and its abId holds the version code.
// isVersionInfo is set here because Entry does not touch it.
UpdateFileInfo Header(std::string code, std::uint64_t size) {
  UpdateFileInfo header = Entry("version", std::move(code), size, "", false);
  header.isVersionInfo = true;
  return header;
}

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A row with listed false expects its line to be dropped while the list still parses; downloadDone
// is then not looked at.
struct EntryRow {
  std::string name;
  std::string line;
  bool listed;
  bool downloadDone;
};

void PrintTo(const EntryRow& c, std::ostream* os) {
  *os << c.name;
}

class VersionListEntryRows : public EngineTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(VersionListEntryRows, ParsesTheEntryLineBehindAHeader) {
  const auto files = VersionListText::Parse("version;35;12\n" + GetParam().line, "res/version.res");
  ASSERT_TRUE(files.Ok()) << files.Error();
  const std::shared_ptr<UpdateFileInfo> header = files->Find("version");
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->isVersionInfo);
  EXPECT_EQ(header->abId, "35");
  EXPECT_EQ(header->size, 12u);
  const std::shared_ptr<UpdateFileInfo> entry = files->Find("res/ui/a");
  ASSERT_EQ(entry != nullptr, GetParam().listed);
  if (entry == nullptr) return;
  EXPECT_EQ(entry->abId, "ui_a");
  EXPECT_EQ(entry->size, 7u);
  EXPECT_EQ(entry->md5, kMd5A);
  EXPECT_EQ(entry->downloadDone, GetParam().downloadDone);
}

// The fields are key, abId, size, md5 and an optional done flag. A fifth field of 1 marks the
// entry done; 0, 2 or no fifth field do not. A malformed md5 costs just that line, unlike a bad
// size or key, which fails the list in the reject rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionListEntryRows,
    ::testing::Values(
        EntryRow{"FourFields", "res/ui/a;ui_a;7;" + kMd5A, true, false},
        EntryRow{"DoneFlagOne", "res/ui/a;ui_a;7;" + kMd5A + ";1", true, true},
        EntryRow{"DoneFlagZero", "res/ui/a;ui_a;7;" + kMd5A + ";0", true, false},
        EntryRow{"DoneFlagTwo", "res/ui/a;ui_a;7;" + kMd5A + ";2", true, false},
        EntryRow{"FieldsAfterTheFifthIgnored", "res/ui/a;ui_a;7;" + kMd5A + ";1;x;y", true, true},
        EntryRow{"ThreeFieldsNotVersionIgnored", "res/ui/a;ui_a;7", false, false},
        EntryRow{"EmptyLastLineIgnored", "", false, false},
        EntryRow{"UpperCaseMd5LeftOut", "res/ui/a;ui_a;7;0123456789ABCDEF0123456789ABCDEF", false, false},
        EntryRow{"EmptyMd5LeftOut", "res/ui/a;ui_a;7;", false, false},
        EntryRow{"ShortMd5LeftOut", "res/ui/a;ui_a;7;0123", false, false}),
    [](const auto& info) { return info.param.name; });

struct RejectRow {
  std::string name;
  std::string line;
};

void PrintTo(const RejectRow& c, std::ostream* os) {
  *os << c.name;
}

class VersionListRejectRows : public EngineTest, public ::testing::WithParamInterface<RejectRow> {};

TEST_P(VersionListRejectRows, RejectsTheListNamingFileAndLine) {
  const auto files = VersionListText::Parse("version;35;0\nres/ok;b;1;" + kMd5A + "\n" + GetParam().line,
                                            "data/res/version.res");
  EXPECT_FALSE(files.Ok());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "VersionList: data/res/version.res:3:")) << files.Error();
}

// The Nul row passes the length 12 because a string built from the bare literal would end at the
// zero byte, after "res/a".
INSTANTIATE_TEST_SUITE_P(Rows, VersionListRejectRows,
                         ::testing::Values(RejectRow{"SizeNotANumber", "res/a;b;x;" + kMd5A},
                                           RejectRow{"NegativeSize", "res/a;b;-1;" + kMd5A},
                                           RejectRow{"HeaderSizeNotANumber", "version;36;big"},
                                           RejectRow{"ClimbingKey", "res/../../etc/passwd;b;1;" + kMd5A},
                                           RejectRow{"AbsoluteKey", "/etc/passwd;b;1;" + kMd5A},
                                           RejectRow{"DotSegment", "res/./a;b;1;" + kMd5A},
                                           RejectRow{"EmptySegment", "res//a;b;1;" + kMd5A},
                                           RejectRow{"TrailingSlash", "res/a/;b;1;" + kMd5A},
                                           RejectRow{"Backslash", "res\\a;b;1;" + kMd5A},
                                           RejectRow{"Colon", "c:res/a;b;1;" + kMd5A},
                                           RejectRow{"Nul", std::string("res/a\0b;b;1;", 12) + kMd5A}),
                         [](const auto& info) { return info.param.name; });

// Four lines give three entries. res/a keeps index 1 from its first line but takes abId 3, kMd5B
// and the done flag from its last, and res/b stays at index 2.
TEST_F(EngineTest, VersionListKeepsFirstPlaceOfARepeatedKeyAndReadsCarriageReturns) {
  const std::string lf =
      "version;35;0\nres/a;1;1;" + kMd5A + "\nres/b;2;2;" + kMd5A + "\nres/a;3;3;" + kMd5B + ";1\n";
  std::string crlf;
  // A carriage return left at a line's end would become part of the size, the md5 or the done
  // flag.
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {lf, crlf}) {
    const auto files = VersionListText::Parse(text, "list");
    ASSERT_TRUE(files.Ok());
    ASSERT_EQ(files->Size(), 3u);
    EXPECT_EQ(files->Entries()[1]->key, "res/a");
    EXPECT_EQ(files->Entries()[1]->abId, "3");
    EXPECT_EQ(files->Entries()[1]->md5, kMd5B);
    EXPECT_TRUE(files->Entries()[1]->downloadDone);
    EXPECT_EQ(files->Entries()[2]->key, "res/b");
  }
  EXPECT_EQ(VersionListText::Parse("", "list")->Size(), 0u);
}

// Neither the key nor the md5 matters here: "res/a;b;1;x" yields b although its md5 is malformed.
// Empty text yields 0, while a first line without a second field is an error, even with a good
// header below it.
TEST_F(EngineTest, VersionCodeIsTheFirstLinesSecondField) {
  EXPECT_EQ(*VersionListText::VersionCode("", "list"), "0");
  EXPECT_EQ(*VersionListText::VersionCode("version;35;0\r\nres/a;1;1;x", "list"), "35");
  EXPECT_EQ(*VersionListText::VersionCode("res/a;b;1;x", "list"), "b");
  EXPECT_FALSE(VersionListText::VersionCode("garbage\nversion;1;0", "res/version.res").Ok());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "res/version.res:1:"));
}

TEST_F(EngineTest, VersionListWritesHeaderFirstAndReadsBackEqual) {
  TempDir dir;
  VersionFileMap files;
  files.Set(Entry("res/a", "a", 3, kMd5A, true));
  files.Set(Header("36", 9));
  files.Set(Entry("res/b", "b", 0, kMd5B, false));
  // Neither nested nor res exists yet, so Write has to create both.
  const std::string path = dir / "nested/res/version.res";
  ASSERT_TRUE(VersionListText::Write(files, path));
  // The header comes first although it was set second. Entries carry the done flag as 1 or 0, and
  // the last line has no newline.
  EXPECT_EQ(ReadWhole(path), "version;36;9\nres/a;a;3;" + kMd5A + ";1\nres/b;b;0;" + kMd5B + ";0");
  // Nothing but the list is left beside it: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "nested/res"),
                          std::filesystem::directory_iterator()),
            1);
  const auto back = VersionListText::Parse(ReadWhole(path), path);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(VersionListText::Compose(*back), VersionListText::Compose(files));

  // A map without a header is composed with "version;0;0" in its place.
  VersionFileMap headless;
  headless.Set(Entry("res/a", "a", 3, kMd5A, false));
  EXPECT_EQ(VersionListText::Compose(headless), "version;0;0\nres/a;a;3;" + kMd5A + ";0");
}

TEST_F(EngineTest, VersionListWriteFailureKeepsTheOldList) {
  TempDir dir;
  const std::string path = dir / "res/version.res";
  dir.Write("res/version.res", "version;35;0");
  VersionFileMap files;
  files.Set(Header("36", 0));
  files.Set(Entry("res/a", "a", 3, kMd5A, true));
  {
    // As on a full disk: the new list cannot be written whole.
    const FileSizeLimit limit(16);
    // The new list needs 57 bytes, 12 for the header, 1 for the newline and 44 for the entry,
    // against a limit of 16. The limit's scope ends before the old list is read back.
    EXPECT_FALSE(VersionListText::Write(files, path));
  }
  EXPECT_EQ(ReadWhole(path), "version;35;0");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "version.res"));
}

// Journal lines end in a newline, so the next append starts on a fresh line. There is no header,
// and Parse accepts that: two lines give two entries.
TEST_F(EngineTest, JournalLinesAppendWholeAndParseBack) {
  TempDir dir;
  const std::string journal = dir / "res/version.res.update";
  ASSERT_TRUE(VersionListText::AppendJournalLine(journal, Entry("res/a", "a", 3, kMd5A, true)));
  ASSERT_TRUE(VersionListText::AppendJournalLine(journal, Entry("res/b", "b", 4, kMd5B, true)));
  EXPECT_EQ(ReadWhole(journal), "res/a;a;3;" + kMd5A + ";1\nres/b;b;4;" + kMd5B + ";1\n");
  const auto back = VersionListText::Parse(ReadWhole(journal), journal);
  ASSERT_TRUE(back.Ok());
  ASSERT_EQ(back->Size(), 2u);
  EXPECT_TRUE(back->Find("res/b")->downloadDone);
}

// On Linux /dev/full can be opened, but writes to it fail for lack of space. The append must
// return false and log an error that names the entry's key.
TEST_F(EngineTest, JournalIsNeverWrittenThroughASymbolicLink) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  TempDir dir;
  const std::string journal = dir / "journal";
  std::filesystem::create_symlink("/dev/full", journal);
  EXPECT_FALSE(VersionListText::AppendJournalLine(journal, Entry("res/a", "a", 0, kMd5A, false)));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "cannot journal res/a"));
}

}  // namespace
