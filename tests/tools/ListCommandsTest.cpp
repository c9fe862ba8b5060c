/*
 * Checks the tool's "list build" and "list diff" commands by their exit code and what they print.
 * The fixture keeps two temporary folders: root holds the files to be listed, scratch is handed to
 * the tool runs and receives finished lists, so that one list can outlive later changes to root.
 * Successful builds are read back, and diffs recomputed, by a separate script, so the tool is not
 * checked against its own parser. The two parameterised suites feed bad names, versions and lists,
 * and expect exit code 1, a telling message and nothing on standard output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "base/Bytes.h"
#include "platform/crypto/Md5.h"

namespace {

using keel::test::ProcessRun;
using keel::test::RunFormatsScript;
using keel::test::RunKeelTool;

std::string Md5(const std::string& content) {
  return platform::Md5::Hex(base::ToBytes(content));
}

class ListCommandsTest : public ::testing::Test {
 protected:
  // Builds the list of `folder` into `out` and reads it back with the independent reader.
  ProcessRun BuildAndRead(const std::string& folder, const std::string& out, const std::string& version) {
    // A failed build is recorded with EXPECT because a gtest ASSERT cannot return from a function
    // that yields a value. The reader then still runs, so callers check the exit code they get
    // back, which is the reader's.
    const ProcessRun built =
        RunKeelTool(scratch.Path(), {"list", "build", folder, "--version", version, "--out", out});
    EXPECT_EQ(built.exitCode, 0) << built.err;
    return RunFormatsScript(scratch.Path(), {"list-read", out});
  }

  keel::test::TempDir scratch;
  keel::test::TempDir root;
};

// Sizes round up to whole kilobytes and only an empty file lists 0; keys lose ".res" and keep their
// folders; the list file itself, written below the folder, is not listed.
TEST_F(ListCommandsTest, BuildListsEveryFileReadApartFromTheClient) {
  // Exactly 1024 bytes sits on the rounding edge: k.res lists 1, while bag.res with one byte more
  // lists 2.
  const std::string kb = std::string(1024, 'k');
  root.Write("res/ui/bag.res", kb + "x");
  root.Write("res/a.res", "a");
  root.Write("res/empty.res", "");
  root.Write("res/k.res", kb);
  root.Write("res/x/y/z.res", std::string(3000, 'z'));
  // A list already lies at the output path before the build, so the command has to leave out the
  // very file it is about to replace.
  root.Write("res/version.res", "version;1;0");

  const ProcessRun read = BuildAndRead(root.Path().string(), root / "res/version.res", "42");
  ASSERT_EQ(read.exitCode, 0) << read.err;
  // The 7 after the version is the sum of the listed sizes, 1 + 0 + 1 + 2 + 3. Entries come sorted
  // by path, not in the order the files were written above.
  EXPECT_EQ(read.out,
            "version 42 7\n"
            "res/a res/a 1 " +
                Md5("a") +
                " 0\n"
                "res/empty res/empty 0 " +
                Md5("") +
                " 0\n"
                "res/k res/k 1 " +
                Md5(kb) +
                " 0\n"
                "res/ui/bag res/ui/bag 2 " +
                Md5(kb + "x") +
                " 0\n"
                "res/x/y/z res/x/y/z 3 " +
                Md5(std::string(3000, 'z')) + " 0\n");
}

TEST_F(ListCommandsTest, BuildWithoutOutPrintsTheList) {
  root.Write("res/a.res", "a");
  const ProcessRun run =
      RunKeelTool(scratch.Path(), {"list", "build", root.Path().string(), "--version", "7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // This is the raw text of a list: a head line with version and size total, then key, key, size
  // and MD5 separated by semicolons.
  EXPECT_EQ(run.out, "version;7;1\nres/a;res/a;1;" + Md5("a") + "\n");
}

struct RefusalCase {
  const char* name;
  const char* file;  // written below the folder; null for none
  const char* version;
  const char* message;
};

// gtest finds this overload by argument type and prints the case's name in place of the struct's
// raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class ListBuildRefusals : public ListCommandsTest, public ::testing::WithParamInterface<RefusalCase> {};

// A list the client could not use is refused with one line naming the file or the option.
TEST_P(ListBuildRefusals, RefusesWithOneLine) {
  const RefusalCase& c = GetParam();
  // One acceptable file is present in each case, so the refusal comes from the added file or the
  // version and not from an empty folder.
  root.Write("res/ok.res", "ok");
  if (c.file != nullptr) root.Write(c.file, "x");
  const ProcessRun run =
      RunKeelTool(scratch.Path(), {"list", "build", root.Path().string(), "--version", c.version});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  // Without --out the list would go to standard output, so this also shows that no partial list is
  // printed before the refusal.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListBuildRefusals,
                         ::testing::Values(RefusalCase{"UpperCaseName", "res/UI/Bag.res", "3",
                                                       "res/UI/Bag.res: keys are lower case"},
                                           RefusalCase{"NotAResFile", "res/readme.txt", "3",
                                                       "res/readme.txt: not a \".res\" file"},
                                           RefusalCase{"ColonInKey", "res/a:b.res", "3",
                                                       "the client refuses the key res/a:b"},
                                           RefusalCase{"VersionNotDecimal", nullptr, "4a", "--version takes"},
                                           RefusalCase{"VersionNegative", nullptr, "-4", "--version takes"}),
                         keel::test::PrintedCaseName{});

// A client on the old list downloads the changed and the new files, in the new list's order; the old
// list may be a packaged one, behind its file layer.
TEST_F(ListCommandsTest, DiffNamesWhatAClientOnTheOldListDownloads) {
  root.Write("res/same.res", "same");
  root.Write("res/changed.res", "old");
  root.Write("res/gone.res", "gone");
  const std::string oldList = scratch / "old.res";
  ASSERT_EQ(BuildAndRead(root.Path().string(), oldList, "1").exitCode, 0);
  // A file that only the old list names costs the client no download, so the diff must not mention
  // res/gone.
  std::filesystem::remove(root.Path() / "res/gone.res");
  root.Write("res/changed.res", std::string(2048, 'n'));
  root.Write("res/added.res", "added");
  const std::string newList = scratch / "new.res";
  ASSERT_EQ(BuildAndRead(root.Path().string(), newList, "2").exitCode, 0);
  const std::string packaged = scratch / "old.packaged.res";
  ASSERT_EQ(RunKeelTool(scratch.Path(), {"layer", "encode", "--xxtea", oldList, packaged}).exitCode, 0);

  const ProcessRun independent = RunFormatsScript(scratch.Path(), {"list-diff", oldList, newList});
  ASSERT_EQ(independent.exitCode, 0) << independent.err;
  // The total line gives the number of files and their size: 2 files, and 1 + 2 = 3 kilobytes,
  // since the 2048 bytes of res/changed are exactly 2.
  EXPECT_EQ(independent.out, "res/added\t1\nres/changed\t2\ntotal\t2\t3\n");
  for (const std::string& old : {oldList, packaged}) {
    const ProcessRun diff = RunKeelTool(scratch.Path(), {"list", "diff", old, newList});
    ASSERT_EQ(diff.exitCode, 0) << diff.err;
    EXPECT_EQ(diff.out, independent.out) << old;
  }
}

struct BadListCase {
  const char* name;
  const char* text;
  const char* error;
};

void PrintTo(const BadListCase& c, std::ostream* os) {
  *os << c.name;
}

class ListDiffRefusals : public ListCommandsTest, public ::testing::WithParamInterface<BadListCase> {};

TEST_P(ListDiffRefusals, NameTheFileThatIsNoList) {
  const BadListCase& c = GetParam();
  // The good list goes first on the command line, so an error naming bad.res shows that the tool
  // blames the right argument.
  const std::string good = root.Write("good.res", "version;1;0").string();
  const std::string bad = root.Write("bad.res", c.text).string();
  const ProcessRun run = RunKeelTool(scratch.Path(), {"list", "diff", good, bad});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

// The three texts fail at different depths: a size that is no number is reported with its line, 2;
// text without a version line is no list at all; and an empty file already fails at the file
// layer, before its text is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListDiffRefusals,
    ::testing::Values(BadListCase{"SizeNotANumber", "version;1;0\nres/a;a;many;0", "bad.res:2"},
                      BadListCase{"NoVersionLine", "garbage\nmore garbage\n", "bad.res: not a version list"},
                      BadListCase{"Empty", "", "bad.res: its file layer does not decode"}),
    keel::test::PrintedCaseName{});

}  // namespace
