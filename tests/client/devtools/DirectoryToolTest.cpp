/*
 * Runs DirectoryTool on real files: a test builds an external and a project tree in a temporary
 * folder, calls an operation, and checks the files, their times and the logged errors. The name
 * mapping comes first, because it decides which project folder is the twin of an external one;
 * listing, copying and folder creation follow, then the syncs. Sync and Sync1 only report
 * differences, while Sync2 also copies and, when told to, deletes. The last tests reach the tool
 * from scripts and through its hotfix slots.
 */
#include "client/devtools/DirectoryTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "ClientLuaTest.h"
#include "HotfixCases.h"
#include "support/TempDir.h"

namespace keel::test {
namespace {

namespace fs = std::filesystem;

// An external tree "ext" and a project tree "eng" in a fresh folder, with the report texts the tool writes
// about them.
class DirectoryToolTest : public ClientLuaTest {
 protected:
  std::string ext() const { return dir_ / "ext"; }
  std::string eng() const { return dir_ / "eng"; }
  bool Exists(const std::string& relative) const { return fs::exists(dir_ / relative); }
  void Write(const std::string& relative, const std::string& content = "bytes") {
    dir_.Write(relative, content);
  }

  // Sets a file's time back an hour, so that a copy onto it shows.
  fs::file_time_type Age(const std::string& relative) {
    // The new time is derived from one the file system itself gave, so it can be stored without
    // rounding and the tests may compare it for exact equality.
    const auto stamp = fs::last_write_time(dir_ / relative) - std::chrono::hours(1);
    fs::last_write_time(dir_ / relative, stamp);
    return stamp;
  }
  fs::file_time_type Stamp(const std::string& relative) const { return fs::last_write_time(dir_ / relative); }

  // A project tree with a twin for "ui" and "ui/btn", a stale folder with a nested one and a stale file,
  // both with ".meta" companions, and an external file that is not a picture.
  void WriteTrees() {
    Write("ext/ui/icon.png", "icon");
    // The folder name without its ideographs and the "_" is "btn", so its twin is eng/ui/btn.
    Write("ext/ui/btn英雄_/hero.png", "hero");
    Write("ext/ui/readme.txt");
    // Same bytes as the external icon, so a sync has no reason to copy it.
    Write("eng/ui/icon.png", "icon");
    Write("eng/ui/icon.png.meta");
    Write("eng/ui/stale.png");
    Write("eng/ui/stale.png.meta");
    // Makes the folder btn exist while hero.png is still absent from it.
    Write("eng/ui/btn/.keep.meta");
    Write("eng/gone/deep/x.png");
    Write("eng/gone.meta");
  }

  // The last label is a parameter because Sync and Sync1 end the text with "external_root", Sync2
  // with "外部目录".
  std::string MissingFolderText(const std::string& lastLabel, const std::string& folder) const {
    return "外部资源目录，不存在对应目录; dir：" + eng() + "/" + folder + "\nengine_root：" + eng() + "\n" +
           lastLabel + "：" + ext();
  }
  // The twin is the external folder, relative to its root, in which the file was expected: "ui"
  // for "ui/stale.png".
  std::string MissingFileText(const std::string& file, const std::string& twin) const {
    return "外部资源目录，不存在对应资源; file：" + eng() + "/" + file + "\nexternal_dir：" + ext() + "/" +
           twin + "\nengine_root：" + eng() + "\nexternal_root：" + ext();
  }

  TempDir dir_;
};

// Ideographs go first, then one "_" or "#" at the end of the segment: "b角色_" becomes "b_" and then
// "b", while "a__" keeps one "_". A marker inside a name stays, as in "icon_.png_". A segment that
// loses everything leaves its slashes, so "a/角色_/c" gives "a//c". The range runs from U+4E00 to
// U+9FA5. "x/英雄" and "x/英雄_" give the same result, the collision that Sync1 and Sync2 have to
// detect.
TEST_F(DirectoryToolTest, PathDeleteChineseDropsIdeographsAndOneMarkerPerSegment) {
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {"a/b角色_/e#/d", "a/b/e/d"},
      {"a/角色_/c", "a//c"},
      {"x/英雄", "x/"},
      {"x/英雄_", "x/"},
      {"a__/b##/c_#", "a_/b#/c_"},
      {"/ui/icon_.png_", "/ui/icon_.png"},
      {"一龥/k", "/k"},                                              // both ends of the range
      {"\xE3\x80\x87\xE9\xBE\xA6/k", "\xE3\x80\x87\xE9\xBE\xA6/k"},  // just outside it
      {"bad\xFF_/k", "bad\xFF/k"},                                   // bytes that are not UTF-8 stay
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryTool::PathDeleteChinese(c.path), c.expected) << c.path;
}

TEST_F(DirectoryToolTest, ExternalPathsMapBelowTheProjectRoot) {
  EXPECT_EQ(DirectoryTool::Format("D:\\art\\ui/a.png"), "D:/art/ui/a.png");
  // The root is written with "/" and the path with backslashes, so the path must be normalised
  // before its root text is removed.
  EXPECT_EQ(DirectoryTool::PathExternalToEngine("D:\\art\\hero角色#\\a.png", "D:/art", "Assets/Res"),
            "Assets/Res/hero/a.png");
  // Only the leading root text goes: a later segment that spells it stays.
  EXPECT_EQ(DirectoryTool::PathExternalToEngine("art/part/art/a.png", "art", "res"), "res/part/art/a.png");
  // A path that does not begin with the root goes whole below the project root, and the "/"
  // already at the end of "res/" is not doubled.
  EXPECT_EQ(DirectoryTool::PathExternalToEngine("other/a.png", "art", "res/"), "res/other/a.png");
}

TEST_F(DirectoryToolTest, GetFilesListsEveryLevelByPatternWithoutTheIgnoredSuffix) {
  Write("ext/a.png");
  Write("ext/b_old.png");
  Write("ext/sub/c.png");
  Write("ext/sub/c.png.meta");
  Write("ext/sub/deeper/d.jpg");
  // The pattern has to match at the end of the name, so c.png.meta is not a ".png" file. Whole
  // vectors are compared, so the order counts as well.
  EXPECT_EQ(DirectoryTool::GetFiles(ext(), ".png", "_old.png"),
            (std::vector<std::string>{ext() + "/a.png", ext() + "/sub/c.png"}));
  // "?" stands for one character, and the empty ignore suffix drops nothing, so b_old.png is back.
  EXPECT_EQ(DirectoryTool::GetFiles(ext(), ".p?g", ""),
            (std::vector<std::string>{ext() + "/a.png", ext() + "/b_old.png", ext() + "/sub/c.png"}));
  // An empty pattern accepts every name: five files less the one ".meta".
  EXPECT_EQ(DirectoryTool::GetFiles(ext(), "", ".meta").size(), 4u);
  EXPECT_THROW(DirectoryTool::GetFiles(dir_ / "missing", "", ""), fs::filesystem_error);
}

TEST_F(DirectoryToolTest, CopyMirrorsMatchingFilesAndLeavesIdenticalOnes) {
  Write("ext/a.png", "new a");
  Write("ext/sub/b.png", "b");
  Write("ext/sub/c.txt");
  Write("eng/sub/b.png", "b");
  const auto stamp = Age("eng/sub/b.png");
  DirectoryTool::Copy(ext(), eng(), ".png", "");
  EXPECT_TRUE(Exists("eng/a.png"));
  EXPECT_FALSE(Exists("eng/sub/c.txt"));
  EXPECT_EQ(Stamp("eng/sub/b.png"), stamp);
}

TEST_F(DirectoryToolTest, CreateEmptiesTheFolderOnlyWhenAsked) {
  Write("eng/out/old.png");
  DirectoryTool::Create(eng() + "/out", false);
  EXPECT_TRUE(Exists("eng/out/old.png"));
  DirectoryTool::Create(eng() + "/out", true);
  // The folder itself is gone, not just its content. Create makes only the folders above the last
  // part of the path, as the file.png case below shows too.
  EXPECT_FALSE(Exists("eng/out"));
  DirectoryTool::Create(eng() + "/new/deep/file.png", false);
  EXPECT_TRUE(fs::is_directory(dir_ / "eng/new/deep"));
  EXPECT_FALSE(Exists("eng/new/deep/file.png"));
}

TEST_F(DirectoryToolTest, SyncAndSync1ReportWithoutChangingAnything) {
  WriteTrees();
  DirectoryTool::Sync(ext(), eng(), ".png", ".meta");
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFolderText("external_root", "gone")));
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFolderText("external_root", "gone/deep")));
  // This fragment is part of the missing-file text, so its absence means that Sync compares
  // folders only.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "不存在对应资源"));

  // Both calls write the same folder text, so the first report must go before Sync1 is checked.
  log().Clear();
  DirectoryTool::Sync1(ext(), eng(), ".png", ".meta");
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFolderText("external_root", "gone")));
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFileText("ui/stale.png", "ui")));
  // The twin of icon.png is there, and ".meta" files are skipped by the ignore suffix.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "icon.png"));
  EXPECT_FALSE(Logged(base::LogLevel::Error, ".meta"));
  // "gone" and ui/stale.png leave room for one more error, so the folder deep and the picture in
  // it do not each get a report.
  EXPECT_EQ(ErrorCount(), 3u);

  EXPECT_TRUE(Exists("eng/gone/deep/x.png"));
  EXPECT_TRUE(Exists("eng/ui/stale.png"));
  // The external tree has this picture, so a copying sync would have brought it.
  EXPECT_FALSE(Exists("eng/ui/btn/hero.png"));
}

TEST_F(DirectoryToolTest, Sync2WithoutDeleteReportsThenCopies) {
  WriteTrees();
  DirectoryTool::Sync2(ext(), eng(), ".png", ".meta", false);
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFolderText("外部目录", "gone")));
  EXPECT_TRUE(Logged(base::LogLevel::Error, MissingFileText("ui/stale.png", "ui")));
  EXPECT_TRUE(Exists("eng/gone/deep/x.png"));
  EXPECT_TRUE(Exists("eng/ui/stale.png"));
  EXPECT_TRUE(Exists("eng/ui/btn/hero.png"));
}

TEST_F(DirectoryToolTest, Sync2WithDeleteRemovesStaleEntriesWithTheirMetaAndCopiesOnlyChanges) {
  WriteTrees();
  const auto iconStamp = Age("eng/ui/icon.png");
  // The roots may come with a trailing "/" and backslashes.
  DirectoryTool::Sync2(ext() + "/", eng() + "\\", ".png", ".meta", true);

  EXPECT_FALSE(Exists("eng/gone"));
  EXPECT_FALSE(Exists("eng/gone.meta"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "删除已无效目录：" + eng() + "/gone"));
  // Removing "gone" takes its subfolders along, so a stale folder inside it gets no message of its
  // own.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "gone/deep"));
  EXPECT_FALSE(Exists("eng/ui/stale.png"));
  EXPECT_FALSE(Exists("eng/ui/stale.png.meta"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "删除已无效文件：" + eng() + "/ui/stale.png"));

  // The external tree has no ".meta" files at all. A companion goes only with its stale file or
  // folder, never for lacking a twin.
  EXPECT_TRUE(Exists("eng/ui/icon.png.meta"));
  EXPECT_TRUE(Exists("eng/ui/btn/.keep.meta"));
  EXPECT_EQ(Stamp("eng/ui/icon.png"), iconStamp);
  EXPECT_TRUE(Exists("eng/ui/btn/hero.png"));
  EXPECT_FALSE(Exists("eng/ui/readme.txt"));
  // One message for the folder and one for the file; removing their companions is not logged as an
  // error.
  EXPECT_EQ(ErrorCount(), 2u);
}

// Both external folders map to eng/x/, so neither can be chosen as its twin, and the sync must
// stop before it deletes or copies.
TEST_F(DirectoryToolTest, ExternalFoldersMappingToOneProjectFolderStopSync2) {
  Write("ext/x/英雄/a.png");
  Write("ext/x/英雄_/b.png");
  Write("eng/old/c.png");
  DirectoryTool::Sync2(ext(), eng(), ".png", ".meta", true);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "外部存在相同目录，请调整外部目录后再同步; 外部目录" + ext() +
                                                "/x/英雄_\nuEngine对应目录：" + eng() + "/x/"));
  // This folder has no external twin and would be deleted had the sync gone on.
  EXPECT_TRUE(Exists("eng/old/c.png"));
  EXPECT_FALSE(Exists("eng/x"));

  DirectoryTool::Sync1(ext(), eng(), ".png", ".meta");
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "存在相同目录; external_dir：" + ext() + "/x/英雄_\nengine_root：" + eng() + "/x/"));
  // eng/old would be reported here if Sync1 went on after the collision.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "不存在对应目录"));
}

TEST_F(DirectoryToolTest, AMissingProjectRootIsAnErrorOnlyForTheReports) {
  Write("ext/ui/a.png");
  // The reports walk the project tree and so need it to exist; Sync2 below creates it by copying.
  EXPECT_THROW(DirectoryTool::Sync(ext(), eng(), ".png", ""), fs::filesystem_error);
  EXPECT_THROW(DirectoryTool::Sync1(ext(), eng(), ".png", ""), fs::filesystem_error);
  DirectoryTool::Sync2(ext(), eng(), ".png", "", true);
  EXPECT_TRUE(Exists("eng/ui/a.png"));
  // Without an external tree there is nothing to compare with, and nothing is deleted.
  EXPECT_THROW(DirectoryTool::Sync2(dir_ / "missing", eng(), ".png", "", true), fs::filesystem_error);
  EXPECT_TRUE(Exists("eng/ui/a.png"));
}

TEST_F(DirectoryToolTest, AFolderNameThatLosesItsMarkerToDotDotIsNotCopiedOutOfTheProject) {
  // "..#" loses its marker and becomes "..", so the target would be eng/../escape.png, the path
  // checked below. The refusal covers that file only: ok/a.png is still copied.
  Write("ext/..#/escape.png");
  Write("ext/ok/a.png");
  DirectoryTool::CoyeExternalToEngine(ext(), eng(), ".png", "");
  EXPECT_FALSE(Exists("escape.png"));
  EXPECT_TRUE(Exists("eng/ok/a.png"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "outside " + eng() + "; not copied"));
}

TEST_F(DirectoryToolTest, ScriptsReachTheToolAndSeeAMissingTreeAsAnError) {
  EXPECT_EQ(Show("DirectoryTool.PathDeleteChinese('a/角色_/c')"), "\"a//c\"");
  EXPECT_EQ(Show("DirectoryTool.SplitChar"), "47");
  const std::string missing = dir_ / "missing";
  // The exception of the C++ call reaches the script as an error whose text still names the
  // missing path.
  const std::string shown = Show("DirectoryTool.Sync1('" + missing + "', '" + missing + "', '', '')");
  EXPECT_TRUE(shown.starts_with("error: ")) << shown;
  EXPECT_NE(shown.find(missing), std::string::npos) << shown;
}

// Unhooked, PathDeleteChinese("a_") gives "a", so "fixed" can only come from the filled slot.
INSTANTIATE_TEST_SUITE_P(
    DirectoryToolSlots, HotfixHookTest,
    ::testing::Values(HookCase{"DirectoryTool", "__Hotfix0_PathDeleteChinese", std::string("fixed"),
                               Returns<std::string>([] { return DirectoryTool::PathDeleteChinese("a_"); })},
                      HookCase{"DirectoryTool", "__Hotfix0_GetFiles", std::vector<std::string>{"one"},
                               Returns<std::vector<std::string>>([] {
                                 // Listing a missing folder throws, so getting a value back shows
                                 // that the original body did not run.
                                 return DirectoryTool::GetFiles("/missing", "", "");
                               })}),
    HookCaseName);

}  // namespace
}  // namespace keel::test
