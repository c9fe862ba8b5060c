/*
 * Checks how app::ParseRunOptions reads a command line and how app::CheckRunFolders judges the
 * folders it names. Both tell of failure by their result and leave one line in the problem string,
 * which the tests compare in full, so a change of wording breaks them. Parsing is tested on
 * argument lists alone, while the folder tests build real files and folders inside a temporary
 * folder.
 */
#include "RunOptions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "TempDir.h"

namespace {

struct RefusedCase {
  std::string name;
  std::vector<std::string> args;
  std::string problem;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusedCommandLineTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLineTest, IsRefusedWithOneLineNamingTheInput) {
  std::string problem;
  EXPECT_FALSE(app::ParseRunOptions(GetParam().args, problem));
  EXPECT_EQ(problem, GetParam().problem);
}

// An argument that cannot be accepted is reported ahead of a missing required option: StrayWord
// also lacks --package, yet the answer is "unexpected p". The whole value must be a number, so 12x
// is refused rather than read as 12.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedCommandLineTest,
    testing::Values(RefusedCase{"NoPackage", {"--data", "d"}, "no --package given"},
                    RefusedCase{"NoData", {"--package", "p"}, "no --data given"},
                    RefusedCase{"ValueMissing", {"--package", "p", "--data"}, "--data takes a value"},
                    RefusedCase{
                        "UnknownOption", {"--package", "p", "--data", "d", "--fast"}, "unexpected --fast"},
                    RefusedCase{"StrayWord", {"p", "--data", "d"}, "unexpected p"},
                    RefusedCase{"ServerNotWeb",
                                {"--package", "p", "--data", "d", "--server", "file:///etc/passwd"},
                                "--server takes an http or https URL, not file:///etc/passwd"},
                    RefusedCase{"ZeroFrames",
                                {"--package", "p", "--data", "d", "--frames", "0"},
                                "--frames takes a count of frames, not 0"},
                    RefusedCase{"FramesNotANumber",
                                {"--package", "p", "--data", "d", "--frames", "12x"},
                                "--frames takes a count of frames, not 12x"}),
    keel::test::PrintedCaseName());

TEST(RunOptionsTest, ReadsEveryOption) {
  std::string problem;
  // The options stand in a different order from the refused cases, so the parser must not depend
  // on position.
  const std::optional<app::RunOptions> options =
      app::ParseRunOptions(std::vector<std::string>{"--frames", "90", "--server", "http://127.0.0.1:8/",
                                                    "--data", "d", "--package", "p"},
                           problem);
  // Stops here on an empty optional, since the reads below dereference it.
  ASSERT_TRUE(options) << problem;
  EXPECT_EQ(options->package, "p");
  EXPECT_EQ(options->data, "d");
  EXPECT_EQ(options->server, "http://127.0.0.1:8/");
  EXPECT_EQ(options->frames, 90);
}

class RunFoldersTest : public testing::Test {
 protected:
  // Folds result and message into one string, so a test states either "usable" or the exact
  // problem.
  std::string Check(const std::string& package, const std::string& data) {
    std::string problem;
    app::RunOptions options;
    options.package = package;
    options.data = data;
    return app::CheckRunFolders(options, problem) ? "usable" : problem;
  }
  keel::test::TempDir dir;
};

TEST_F(RunFoldersTest, NamesThePackageFolderAndWhatIsWrongWithIt) {
  const std::string data = dir / "data";
  std::filesystem::create_directory(dir / "empty");
  dir.Write("file", "x");
  EXPECT_EQ(Check(dir / "none", data), "--package " + (dir / "none") + ": there is no such folder");
  EXPECT_EQ(Check(dir / "file", data), "--package " + (dir / "file") + ": not a folder");
  EXPECT_EQ(Check(dir / "empty", data), "--package " + (dir / "empty") + ": the folder is empty");
}

TEST_F(RunFoldersTest, MakesAMissingDataFolderAndRefusesOneItCannotWriteTo) {
  dir.Write("package/config2.json", "{}");
  // Neither new nor new/data exists yet, so the check has to make both levels.
  EXPECT_EQ(Check(dir / "package", dir / "new/data"), "usable");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new/data"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "new/data"));  // the write check leaves nothing behind

  dir.Write("plain", "x");
  EXPECT_EQ(Check(dir / "package", dir / "plain"), "--data " + (dir / "plain") + ": not a folder");
  // A path below a regular file cannot be created; the system's own error text ends the message.
  EXPECT_EQ(Check(dir / "package", dir / "plain/data"),
            "--data " + (dir / "plain/data") + ": cannot be made a folder: Not a directory");
}

TEST_F(RunFoldersTest, RefusesADataFolderItCannotWriteTo) {
  dir.Write("package/config2.json", "{}");
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  std::filesystem::create_directory(dir / "locked");
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  chmod((dir / "locked").c_str(), 0500);
  EXPECT_EQ(Check(dir / "package", dir / "locked"),
            "--data " + (dir / "locked") + ": cannot write there: Permission denied");
  // The check above is an EXPECT, so this line runs even when it fails and the folder gets its
  // write permission back.
  chmod((dir / "locked").c_str(), 0700);
}

}  // namespace
