/*
 * Checks the tar codec against the system's tar program in both directions: archives made by Tar
 * must list and extract with the tool, and archives made by the tool must unpack with Tar. Single
 * blobs go through Pack and Unpack in memory, folders through PackFolder and UnpackToFolder on
 * disk. The remaining tests feed in damaged archives, names that leave the folder, symbolic links
 * and hostile entries. Each test that touches the disk works in its own ScratchFolder, which is
 * removed when the test ends.
 */
#include "platform/codec/Tar.h"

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
using testing::Quoted;
using testing::ScratchFolder;

// Splits at each newline and drops whatever follows the last one, so "a\nb" gives just "a". That
// suits the output of tar -tf, which ends every name with a newline.
std::vector<std::string> Lines(const base::Bytes& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : base::ToString(text)) {
    if (c != '\n') {
      line += c;
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  return lines;
}

TEST(CodecTarTest, PacksOneBlobThatTheTarToolReads) {
  ScratchFolder scratch;
  base::Bytes data = testing::RandomBytes(10000);
  // 120 letters and the 9 of "/blob.bin" make 129 characters.
  std::string longName = std::string(120, 'n') + "/blob.bin";  // beyond the 100 bytes a plain header holds
  struct Case {
    std::string name;
    std::string stored;
  };
  // The second name shows the clean-up expected of Pack: the leading "./" and the doubled slash
  // vanish from the stored name.
  for (const Case& c :
       {Case{"blob.bin", "blob.bin"}, Case{"./a//b/c.bin", "a/b/c.bin"}, Case{longName, longName}}) {
    base::Result<base::Bytes> tar = Tar::Pack(data, c.name);
    ASSERT_TRUE(tar.Ok()) << c.name << ": " << tar.Error();
    testing::WriteFile(scratch / "one.tar", *tar);
    // Comparing the whole list also proves that the archive shows one entry and no extra ones.
    EXPECT_EQ(Lines(testing::RunTool("tar -tf " + Quoted(scratch / "one.tar")).output),
              std::vector<std::string>{c.stored});
    // -O sends the content to standard output, so nothing is extracted into the folder.
    testing::ToolRun content = testing::RunTool("tar -xOf " + Quoted(scratch / "one.tar"));
    EXPECT_EQ(content.exitCode, 0);
    EXPECT_TRUE(content.output == data) << c.name;

    base::Result<base::Bytes> back = Tar::Unpack(*tar);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_TRUE(*back == data) << c.name;
  }
}

TEST(CodecTarTest, UnpacksTheFirstFileOfATarToolArchive) {
  ScratchFolder scratch;
  testing::WriteFile(scratch / "dir/inner/content.txt", testing::Lines());
  testing::WriteFile(scratch / "dir/inner/zz-later.txt", "not this one");
  // content.txt is named first on the command line, which makes it the first entry however the
  // folder walk for the last argument orders the files.
  ASSERT_EQ(testing::RunTool("tar -C " + Quoted(scratch.Path()) + " -cf " + Quoted(scratch / "made.tar") +
                             " dir/inner/content.txt dir/inner/zz-later.txt dir")
                .exitCode,
            0);
  // Tar made from a folder first: its folder entries come before the file.
  ASSERT_EQ(testing::RunTool("tar -C " + Quoted(scratch / "dir") + " -cf " + Quoted(scratch / "folders.tar") +
                             " --no-recursion inner inner/content.txt")
                .exitCode,
            0);
  // Both archives must give the same text: in made.tar the file comes first, in folders.tar Unpack
  // has to step over the entry of "inner" to reach it.
  for (const char* name : {"made.tar", "folders.tar"}) {
    base::Result<base::Bytes> content = Tar::Unpack(testing::ReadFile(scratch / name));
    ASSERT_TRUE(content.Ok()) << name << ": " << content.Error();
    EXPECT_EQ(base::ToString(*content), testing::Lines()) << name;
  }
}

TEST(CodecTarTest, RefusesBadInputAndBadNames) {
  // A tar header takes 512 bytes, so a cut at 1024 behind a single header leaves 512 of the 3000
  // content bytes.
  base::Bytes good = testing::WriteArchive(FixtureFormat::Tar, {{"a.txt", std::string(3000, 'a')}});
  testing::ExpectRefused(
      {
          {"empty", {}},
          {"text", base::ToBytes("not a tar at all")},
          {"a zip", testing::WriteArchive(FixtureFormat::Zip, {{"a.txt", "a"}})},
          {"only a folder",
           testing::WriteArchive(FixtureFormat::Tar, {{"d/", "", FixtureEntry::Type::Directory}})},
          {"cut inside the content", testing::Prefix(good, 1024)},
      },
      [](base::ByteView tar) { return Tar::Unpack(tar); }, "Tar");
  // The first two names have nothing left to store once cleaned up. The last one starts inside the
  // folder, but its second ".." climbs above it, so looking at the first component alone would not
  // catch it.
  for (const char* name : {"", ".", "../up.bin", "/abs.bin", "a/../../up.bin"}) {
    EXPECT_FALSE(Tar::Pack(base::ToBytes("x"), name).Ok()) << "'" << name << "'";
  }
}

TEST(CodecTarTest, PacksAFolderAndUnpacksItUnchanged) {
  ScratchFolder scratch;
  testing::WriteFile(scratch / "source/top.txt", "top");
  testing::WriteFile(scratch / "source/sub/deeper/blob.bin", testing::RandomBytes(150000));
  // No file lies in this folder, so only an entry of its own can bring it back.
  std::filesystem::create_directories(scratch / "source/empty");

  base::Result<std::size_t> packed = Tar::PackFolder(scratch / "source", scratch / "folder.tar");
  ASSERT_TRUE(packed.Ok()) << packed.Error();
  // Three folders and two files; the source folder itself is not counted. The listing below also
  // fixes the order: names sorted, each folder ahead of its content.
  EXPECT_EQ(*packed, 5u);
  EXPECT_EQ(Lines(testing::RunTool("tar -tf " + Quoted(scratch / "folder.tar")).output),
            (std::vector<std::string>{"empty/", "sub/", "sub/deeper/", "sub/deeper/blob.bin", "top.txt"}));

  base::Result<ExtractSummary> unpacked = Tar::UnpackToFolder(scratch / "folder.tar", scratch / "copy");
  ASSERT_TRUE(unpacked.Ok()) << unpacked.Error();
  EXPECT_EQ(unpacked->files, 2u);
  EXPECT_EQ(unpacked->directories, 3u);
  // RandomBytes gives the same bytes for the same size and seed, so the original need not be kept.
  EXPECT_TRUE(testing::ReadFile(scratch / "copy/sub/deeper/blob.bin") == testing::RandomBytes(150000));
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "copy/top.txt")), "top");
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "copy/empty"));
}

TEST(CodecTarTest, RefusesToPackLinksAndLeavesNoTarBehind) {
  ScratchFolder scratch;
  testing::WriteFile(scratch / "source/a.txt", "a");
  std::filesystem::create_symlink("/etc", scratch / "source/link");
  EXPECT_FALSE(Tar::PackFolder(scratch / "source", scratch / "folder.tar").Ok());
  // A refusal halfway through must not leave a partial archive under the target name.
  EXPECT_FALSE(std::filesystem::exists(scratch / "folder.tar"));
  EXPECT_FALSE(Tar::PackFolder(scratch / "missing", scratch / "folder.tar").Ok());
}

class CodecTarHostileTest : public ::testing::TestWithParam<testing::HostileCase> {};

TEST_P(CodecTarHostileTest, RefusesTheEntryAndWritesNothingOutsideTheFolder) {
  ScratchFolder scratch;
  // Lies beside the target folder, where an entry that escapes could overwrite it.
  testing::WriteFile(scratch / "victim", "untouched");
  testing::WriteFile(
      scratch / "hostile.tar",
      testing::WriteArchive(FixtureFormat::Tar, testing::AroundHostile(GetParam(), scratch.Path())));

  EXPECT_FALSE(Tar::UnpackToFolder(scratch / "hostile.tar", scratch / "target").Ok());
  // The exact list catches new files next to the target, and the next check catches a changed
  // victim.
  EXPECT_EQ(testing::OutsideTarget(scratch.Path()), (std::vector<std::string>{"hostile.tar", "victim"}));
  EXPECT_EQ(base::ToString(testing::ReadFile(scratch / "victim")), "untouched");
  // The refusal does not undo earlier work: the entry unpacked ahead of the hostile one stays.
  EXPECT_TRUE(std::filesystem::exists(scratch / "target/first.txt"));
  // symlink_status looks at the link itself. A plain exists() would follow it and miss a link
  // whose destination is absent.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(scratch / "target/link")));
}

// The labels become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Entries, CodecTarHostileTest, ::testing::ValuesIn(testing::HostileCases()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace platform
