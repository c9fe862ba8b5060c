/*
 * Checks that a whole-file write either replaces its target completely or leaves the folder as it
 * was. Each test starts with its own TempDir, writes through platform::WriteFileAtomically and
 * then looks at the content read back from disk and at the number of entries in the folder, so a
 * temporary file that outlives a write shows up as a wrong count. Failures are provoked by a file
 * size limit, by a folder or a link in the target's place, and by an absent path for the sync.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileSizeLimit.h"
#include "TempDir.h"

namespace {

std::string Content(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AtomicFileTest : public ::testing::Test {
 protected:
  // Counts direct children of every kind, folders and links included, without descending into
  // them.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                                  std::filesystem::directory_iterator()));
  }

  keel::test::TempDir dir;
};

TEST_F(AtomicFileTest, AFailedWriteLeavesThePreviousFileAsItWas) {
  const std::filesystem::path target = dir.Write("out.bin", "the previous good file");
  const std::string large(64 * 1024, 'x');
  {
    // The 65536 bytes to be written exceed the 4096 given to the limit, which lives only in this
    // block so that it is gone before the checks below it.
    const FileSizeLimit limit(4096);
    const base::Result<bool> written = platform::WriteFileAtomically(target, base::ToBytes(large));
    ASSERT_FALSE(written);
    EXPECT_NE(written.Error().find("out.bin"), std::string::npos) << written.Error();
  }
  EXPECT_EQ(Content(target), "the previous good file");
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file is left behind
}

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsPermissions) {
  const std::filesystem::path target = dir.Write("out.bin", "old");
  // Mode 0600 differs from the 0644 that a new file gets under the common umask 022, so a
  // replacement that took the default mode would be noticed.
  std::filesystem::permissions(target,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(platform::WriteFileAtomically(target, base::ToBytes("new content")));
  EXPECT_EQ(Content(target), "new content");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Neither a missing target nor empty content is an error. The folder then holds out.bin and
  // fresh.bin, hence the count of 2.
  ASSERT_TRUE(platform::WriteFileAtomically(dir.Path() / "fresh.bin", base::ToBytes("")));
  EXPECT_EQ(Content(dir.Path() / "fresh.bin"), "");
  EXPECT_EQ(FilesInFolder(), 2u);
}

// Writers of many files defer the sync and sync the file system once at their end.
TEST_F(AtomicFileTest, ADeferredWriteReplacesTheFileAndASyncOfItsFileSystemFollows) {
  const std::filesystem::path target = dir.Write("out.bin", "old");
  ASSERT_TRUE(platform::WriteFileAtomically(target, base::ToBytes("new"), platform::Durability::Deferred));
  EXPECT_EQ(Content(target), "new");
  EXPECT_EQ(FilesInFolder(), 1u);
  EXPECT_TRUE(platform::SyncFileSystem(dir.Path()));
  const base::Result<bool> missing = platform::SyncFileSystem(dir.Path() / "absent");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("absent"), std::string::npos);
}

TEST_F(AtomicFileTest, RefusesAFolderOrALinkInTheTargetsPlace) {
  std::filesystem::create_directory(dir.Path() / "folder");
  const std::filesystem::path aim = dir.Write("aim.txt", "not to be written through");
  std::filesystem::create_symlink(aim, dir.Path() / "link");
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : {Case{"folder", "it is a folder"}, Case{"link", "it is a symbolic link"}}) {
    const base::Result<bool> written = platform::WriteFileAtomically(dir.Path() / c.name, base::ToBytes("x"));
    ASSERT_FALSE(written) << c.name;
    EXPECT_NE(written.Error().find(c.why), std::string::npos) << written.Error();
  }
  EXPECT_EQ(Content(aim), "not to be written through");
  // The folder, aim.txt and the link: the refused writes added nothing and removed nothing.
  EXPECT_EQ(FilesInFolder(), 3u);
}

}  // namespace
