/*
 * Checks the file helpers and the MD5 list tool against real temporary folders, comparing what
 * they return, what they leave on disk and what they log. Expected failures come back as false, 0,
 * an empty string or an empty optional. The list tests go through a full cycle: digest a folder,
 * save the list, read it back, then change the folder and ask what differs.
 */
#include "client/update/FileTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "client/update/MD5Tool.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using keel::test::EngineTest;
using keel::test::TempDir;

// Binary mode keeps byte order marks and line ends as they are stored. A file that cannot be
// opened gives an empty string, so this helper alone does not show that a file exists.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(EngineTest, FileToolCopyOntoAnIdenticalFileCopiesNothing) {
  TempDir dir;
  const auto source = dir.Write("a.txt", "same");
  const auto target = dir.Write("b.txt", "same");
  // The target's time is set back one hour so that a rewrite would show. With a fresh time, a copy
  // made within the same clock tick could go unnoticed.
  const auto stamp = std::filesystem::last_write_time(target) - std::chrono::hours(1);
  std::filesystem::last_write_time(target, stamp);
  EXPECT_TRUE(FileTool::Copy(source.string(), target.string(), false));
  EXPECT_EQ(std::filesystem::last_write_time(target), stamp);

  dir.Write("c.txt", "other");
  // The folder "deep" does not exist yet, so the copy has to create it. The next copy replaces a
  // file with different content even though the last argument is false.
  EXPECT_TRUE(FileTool::Copy(source.string(), dir / "deep/c.txt", false));
  EXPECT_TRUE(FileTool::Copy(source.string(), dir / "c.txt", false));
  EXPECT_EQ(ReadWhole(dir / "c.txt"), "same");
  EXPECT_EQ(ReadWhole(dir / "deep/c.txt"), "same");
}

// A true result does not mean that the source is gone: when both files hold the same content the
// move succeeds and leaves the source in place. It is removed when the contents differ, as the
// second half shows.
TEST_F(EngineTest, FileToolMoveOntoAnIdenticalFileLeavesTheSource) {
  TempDir dir;
  const auto source = dir.Write("a", "same");
  dir.Write("b", "same");
  EXPECT_TRUE(FileTool::Move(source.string(), dir / "b", false));
  EXPECT_TRUE(std::filesystem::exists(source));

  dir.Write("c", "other");
  EXPECT_TRUE(FileTool::Move(source.string(), dir / "c", false));
  EXPECT_FALSE(std::filesystem::exists(source));
  EXPECT_EQ(ReadWhole(dir / "c"), "same");
}

TEST_F(EngineTest, FileToolMoveFileReplacesTheDestination) {
  TempDir dir;
  const auto source = dir.Write("res/a.res.35.download", "new");
  dir.Write("res/a.res", "old");
  EXPECT_TRUE(FileTool::MoveFile(source.string(), dir / "res/a.res"));
  EXPECT_EQ(ReadWhole(dir / "res/a.res"), "new");
  // The first move took the source away, so repeating it fails and logs the source path.
  EXPECT_FALSE(FileTool::MoveFile(source.string(), dir / "res/a.res"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "MoveFile error:" + source.string()));
}

TEST_F(EngineTest, FileToolReportsMissingFilesWithNeutralResults) {
  TempDir dir;
  const std::string missing = dir / "missing";
  EXPECT_FALSE(FileTool::Copy(missing, dir / "x", false));
  EXPECT_FALSE(FileTool::Move(missing, dir / "x", false));
  EXPECT_FALSE(FileTool::Exists(missing));
  EXPECT_EQ(FileTool::GetLength(missing), 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "源文件不存在：" + missing));
  EXPECT_EQ(FileTool::ReadAllText(missing, FileTool::UTF8EncodingFalse), "");
  // Reading a missing text file is logged as information, while the error line above belongs to
  // the calls before it.
  EXPECT_TRUE(Logged(base::LogLevel::Info, "文件不存在:" + missing));
  // Deleting a file that is not there must pass quietly, and the test simply goes on.
  FileTool::Delete(missing);
  EXPECT_EQ(FileTool::GetLength(dir.Write("four", "1234").string()), 4);
}

TEST_F(EngineTest, FileToolWritesTextWithTheEncodingsMarkAndReadsItWithout) {
  TempDir dir;
  ASSERT_TRUE(FileTool::WriteAllText(dir / "new/plain.txt", "héllo", FileTool::UTF8EncodingFalse));
  EXPECT_EQ(ReadWhole(dir / "new/plain.txt"), "héllo");
  ASSERT_TRUE(FileTool::WriteAllText(dir / "marked.txt", "héllo", TextEncoding{.byteOrderMark = true}));
  // The three escaped bytes are the UTF-8 byte order mark. The last escape ends at "h" because
  // that is no hex digit; a text starting with a digit or a to f would be drawn into it.
  EXPECT_EQ(ReadWhole(dir / "marked.txt"), "\xEF\xBB\xBFhéllo");
  // The mark is dropped on reading even though the encoding passed here has none.
  EXPECT_EQ(FileTool::ReadAllText(dir / "marked.txt", FileTool::UTF8EncodingFalse), "héllo");
  // Writing lines replaces the whole file, including the old mark, and ends the last line with a
  // line feed too.
  ASSERT_TRUE(FileTool::WriteAllLines(dir / "marked.txt", {"a", "b"}, FileTool::UTF8EncodingFalse));
  EXPECT_EQ(ReadWhole(dir / "marked.txt"), "a\nb\n");
}

class FileToolDataFolder : public EngineTest {
 protected:
  // The PD functions resolve their paths against this setting, so the tests write into the
  // temporary folder.
  FileToolDataFolder() { world().App().Facts().persistentDataPath = dir.Path().string(); }
  TempDir dir;
};

TEST_F(FileToolDataFolder, ReadsAndWritesBelowTheDataFolder) {
  ASSERT_TRUE(FileTool::PDWriteString("save/slot1.txt", "progress", FileTool::UTF8EncodingFalse));
  EXPECT_EQ(ReadWhole(dir / "save/slot1.txt"), "progress");
  EXPECT_EQ(FileTool::PDReadString("save/slot1.txt", FileTool::UTF8EncodingFalse), "progress");
}

// The second path enters "save" and then climbs two levels, so it ends up beside the data folder
// just like the first. A check of the leading characters alone would miss it. The third is
// absolute.
TEST_F(FileToolDataFolder, RefusesPathsLeavingTheDataFolder) {
  for (const std::string path : {"../outside.txt", "save/../../outside.txt", "/tmp/outside.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(FileTool::PDWriteString(path, "x", FileTool::UTF8EncodingFalse));
    EXPECT_EQ(FileTool::PDReadString(path, FileTool::UTF8EncodingFalse), "");
    EXPECT_TRUE(Logged(base::LogLevel::Error, "refused the path " + path));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "outside.txt"));
}

TEST_F(EngineTest, MD5ToolDigestsBytesAndFiles) {
  TempDir dir;
  // This is the well-known MD5 of "abc", and the digest of bytes and the digest of a file must
  // both give it.
  EXPECT_EQ(MD5Tool::GetByteMD5(base::ToBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Tool::GetFileMD5(dir.Write("abc", "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(MD5Tool::GetFileMD5(""), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "文件为空"));
  EXPECT_EQ(MD5Tool::GetFileMD5(dir / "none"), "");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "文件不存在:" + dir / "none"));
}

TEST_F(EngineTest, MD5ToolListFileRoundTripsAndFindsNewFiles) {
  TempDir dir;
  dir.Write("assets/ui/a.res", "a");
  dir.Write("assets/b.res", "b");
  dir.Write("assets/skip.txt", "s");
  // Names in the list are relative to this root, and the trailing slash belongs to it: root +
  // "b.res" has to be a complete path.
  const std::string root = dir / "assets/";
  const std::string listFile = dir / "out/md5.txt";
  ASSERT_TRUE(MD5Tool::SaveDict2File(root, listFile, ".res"));
  EXPECT_EQ(ReadWhole(listFile).substr(0, 3), "\xEF\xBB\xBF");
  // The list starts with a byte order mark, so equality with the freshly computed map also shows
  // that the mark does not end up in the first entry.
  const auto saved = MD5Tool::ReadFile2Dict(listFile);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, *MD5Tool::Direct2Dict(root, ".res"));
  EXPECT_EQ(saved->at("ui/a"), MD5Tool::GetByteMD5(base::ToBytes("a")));

  dir.Write("assets/b.res", "changed");
  dir.Write("assets/c.res", "c");
  // "b" is returned because its content changed and "c" because the list lacks it, while the
  // unchanged "ui/a" is left out. The values are full paths, not digests.
  const auto fresh = MD5Tool::GetNewFiles(root, listFile, ".res");
  ASSERT_TRUE(fresh.has_value());
  EXPECT_EQ(*fresh, (MD5Tool::NameMap{{"b", root + "b.res"}, {"c", root + "c.res"}}));
  // A missing list reads as an empty map, unlike a malformed one, which gives no map at all.
  EXPECT_EQ(MD5Tool::ReadFile2Dict(dir / "missing")->size(), 0u);
}

TEST_F(EngineTest, MD5ToolFailsOnBrokenListsAndSharedNames) {
  TempDir dir;
  dir.Write("broken.txt", "abc=x\nno separator\n");
  EXPECT_FALSE(MD5Tool::ReadFile2Dict(dir / "broken.txt").has_value());
  // The log names the file and the line counted from 1; the second line has no "=".
  EXPECT_TRUE(Logged(base::LogLevel::Error, dir / "broken.txt:2:"));
  // Both lines have the same text after "=", which fails the whole list although the texts before
  // it differ.
  dir.Write("twice.txt", "abc=x\ndef=x\n");
  EXPECT_FALSE(MD5Tool::ReadFile2Dict(dir / "twice.txt").has_value());
  // The pattern is removed wherever it occurs, so "a.res" and "a.res.res" share the name "a".
  dir.Write("assets/a.res", "1");
  dir.Write("assets/a.res.res", "2");
  EXPECT_FALSE(MD5Tool::Direct2Dict(dir / "assets/", ".res").has_value());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "have the name a"));
}

}  // namespace
