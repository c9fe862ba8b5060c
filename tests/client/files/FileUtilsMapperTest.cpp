/*
 * Tests FileUtils on real files in a package folder. Init reads the two mapper files and merges
 * them into _fileMap, Mapper uses that map to turn a path into its stored path, and ReadText maps
 * a path, reads the file, decodes its layer and hands the text to a callback. Init and ReadText
 * finish in later frames, so the tests step the world until Inited or the callback reports the
 * end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ClientFiles.h"
#include "client/files/FileUtils.h"
#include "client/resources/BundleMananger.h"

namespace keel::test {
namespace {

class FileUtilsMapperTest : public ClientFilesTest {
 protected:
  // Gives the absolute form of a path in the package, the form that Mapper and ReadText receive
  // here.
  std::string In(const std::string& relative) const { return package.Path().string() + "/" + relative; }
};

// Both files list res/a.res, and e2 from the external one must replace m2; entries found in only
// one file are all kept.
TEST_F(FileUtilsMapperTest, InitMergesBothMapperFilesTheExternalOneWinning) {
  package.Write(FileUtils::MAPPER_FILE, WithXXTEALayer("config2.json;m1\nres/a.res;m2\n"));
  package.Write(FileUtils::MAPPER_FILE_EXTERNAL, WithXXTEALayer("res/a.res;e2\nres/b.res;e3\n"));
  FileUtils::Init();
  ASSERT_TRUE(StepUntilFrames([] { return FileUtils::Inited(); }));
  EXPECT_EQ(FileUtils::FileMap(),
            (FileUtils::PathMap{{"config2.json", "m1"}, {"res/a.res", "e2"}, {"res/b.res", "e3"}}));
  EXPECT_EQ(FileUtils::Mapper(In("config2.json")), In("m1"));
  EXPECT_EQ(FileUtils::Mapper(In("res/a.res")), In("e2"));
  EXPECT_EQ(FileUtils::Mapper(In("res/unlisted.res")), In("res/unlisted.res"));
  EXPECT_EQ(ErrorCount(), 0u);
}

// The absent file costs a warning with its name but does not stop the merge. The other file has no
// tag, so plain mapper text is accepted as well.
TEST_F(FileUtilsMapperTest, MissingMapperFilesCountAsEmpty) {
  package.Write(FileUtils::MAPPER_FILE_EXTERNAL, "res/b.res;plain\n");
  // This entry must be gone afterwards: Init replaces the old map and does not add to it.
  FileUtils::_fileMap = {{"stale", "entry"}};
  FileUtils::Init();
  ASSERT_TRUE(StepUntilFrames([] { return FileUtils::Inited(); }));
  EXPECT_EQ(FileUtils::FileMap(), (FileUtils::PathMap{{"res/b.res", "plain"}}));
  EXPECT_TRUE(Logged(base::LogLevel::Warning, FileUtils::MAPPER_FILE));
}

TEST_F(FileUtilsMapperTest, InitDoesNothingOnceMergedOrWithoutHostRunner) {
  package.Write(FileUtils::MAPPER_FILE, "res/a.res;new\n");
  FileUtils::_fileMap = {{"res/a.res", "kept"}};
  FileUtils::_inited = true;
  FileUtils::Init();
  // Gives a load that was started by mistake enough frames to overwrite the kept entry.
  Step(5);
  EXPECT_EQ(FileUtils::FileMap(), (FileUtils::PathMap{{"res/a.res", "kept"}}));

  FileUtils::_inited = false;
  // The node has to go at once, as the Init call on the next line looks for the runner.
  world().DestroyImmediate(HostRunner::Instance()->GetNode());
  FileUtils::Init();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "FileUtils: Init: no HostRunner to run on"));
}

// Only a root at the start is the package folder; the same text inside the path belongs to it.
TEST_F(FileUtilsMapperTest, MapperDropsOnlyALeadingRoot) {
  world().App().Facts().packagePath = "/pkg";
  FileUtils::_fileMap = {{"res/a.res", "s1"}, {"x/pkg/y.res", "s2"}};
  struct Case {
    std::string path, expected;
  };
  // The path is looked up without its leading root, and the root is put in front of the stored
  // name: "/pkg/x/pkg/y.res" is looked up as "x/pkg/y.res" and gives "/pkg/s2". A relative path
  // matches too and also gains the root. A path with no entry, including the bare root, comes back
  // exactly as it was given.
  const std::vector<Case> cases = {
      {"/pkg/res/a.res", "/pkg/s1"},
      {"/pkg/x/pkg/y.res", "/pkg/s2"},
      {"res/a.res", "/pkg/s1"},
      {"/other/res/a.res", "/other/res/a.res"},
      {"/pkg/res/A.res", "/pkg/res/A.res"},
      {"/pkg/", "/pkg/"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtils::Mapper(c.path), c.expected) << c.path;
}

TEST_F(FileUtilsMapperTest, EmptyRootRemovesNothing) {
  // Fills the slot behind the package path so that the root is empty. A match then gives the bare
  // stored name, and "/pkg/res/a.res" is looked up whole and finds nothing.
  BundleMananger::Hotfix0_get_InPath.Fill([] { return std::string(); });
  FileUtils::_fileMap = {{"res/a.res", "s1"}};
  EXPECT_EQ(FileUtils::Mapper("res/a.res"), "s1");
  EXPECT_EQ(FileUtils::Mapper("/pkg/res/a.res"), "/pkg/res/a.res");
}

TEST_F(FileUtilsMapperTest, ReadTextGoesThroughTheMapperAndTheFileLayer) {
  package.Write("stored-1", WithXXTEALayer("第一"));
  package.Write("res/plain.txt", "plain text");
  package.Write("empty", "");
  FileUtils::_fileMap = {{"res/one.txt", "stored-1"}, {"res/empty.txt", "empty"}};
  struct Case {
    std::string relative;
    std::optional<std::string> expected;
  };
  // An empty file exists but decodes to null, so the caller gets the same answer as for a missing
  // file; only the missing one is checked for a warning.
  const std::vector<Case> cases = {
      {"res/one.txt", "第一"},
      {"res/plain.txt", "plain text"},
      {"res/empty.txt", std::nullopt},
      {"res/missing.txt", std::nullopt},
  };
  for (const Case& c : cases) {
    bool called = false;
    // A start value that is neither null nor an expected text shows that the callback really
    // delivered the null.
    std::optional<std::string> text = "untouched";
    FileUtils::ReadText(In(c.relative), [&](const std::optional<std::string>& t) {
      called = true;
      text = t;
    });
    // The callback writes to locals of this loop pass by reference, so the wait has to end before
    // the next pass begins.
    ASSERT_TRUE(StepUntilFrames([&] { return called; })) << c.relative;
    EXPECT_EQ(text, c.expected) << c.relative;
  }
  EXPECT_TRUE(Logged(base::LogLevel::Warning, In("res/missing.txt")));
}

}  // namespace
}  // namespace keel::test
