/*
 * Runs the tool's "pack build", "pack list" and "pack extract" commands on Lua module packs in a
 * temporary folder. Built packs go through a full circle: a folder of modules is packed, read by
 * an independent Python script, listed, and extracted again to the same files. Packs that the
 * build command would not produce, such as ones with repeated or hostile names, are written
 * directly with ScriptPack and given to the reading commands. The fixture puts the keys into the
 * environment before each test, which the Python reader needs, and holds the shared checks for
 * silent success and for a single error line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"
#include "client/config/GameConst.h"
#include "client/lua/ScriptPack.h"
#include "keel/BuildSettings.h"

namespace {

namespace fs = std::filesystem;
using keel::test::ProcessRun;

// Module name -> content, as a folder of modules holds them and as extraction must give them back.
using Modules = std::map<std::string, std::string>;

// The names and contents cover what a text-minded packer could spoil: a dot inside a name, an
// empty module, non-ASCII names, and bytes with a zero in the middle. The explicit length 8 keeps
// that zero, since without it the string would end after four bytes. The map sorts by byte value,
// so "FixHost/FixHost" comes before "binary" and the non-ASCII name comes last.
const Modules kModules = {
    {"main", "require 'FixHost/FixHost'\nreturn {}\n"},
    {"FixHost/FixHost", "return function() end\n"},
    {"ui/list.view", "-- a name with a dot\n"},
    {"ui/empty", ""},
    {"模块/数据", "return '数据'\n"},
    {"binary", std::string("\x1bLJ\x02\x00\xFF\x80\n", 8)},
};

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  // The loop variable is unsigned so that a byte such as 0xFF gives the indexes 15 and 15; as a
  // signed char it would give a negative index.
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

std::string ReadAll(const fs::path& path) {
  // Binary mode keeps line ends and zero bytes as stored. A file that cannot be opened reads as an
  // empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, by relative path.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // The directory iterator throws on a missing folder, and here a folder that was never created
  // simply counts as holding no files.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[entry.path().lexically_relative(folder).generic_string()] = ReadAll(entry);
  }
  return files;
}

// Tab-separated fields per line; an empty last field is kept.
std::vector<std::vector<std::string>> Rows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      // On the last field tab is npos, and substr cuts the oversized length down to the end of the
      // line. "main\t0\tY\t" thus gives four fields, the last one empty, which is how an empty
      // module's hex column arrives.
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

class PackCommandsTest : public ::testing::Test {
 protected:
  // The independent reader takes the keys from its environment, never from a printed command line.
  void SetUp() override {
    setenv("KEEL_FILE_KEY", keel::build::kFileEncryptKey, 1);
    setenv("KEEL_CHUNK_KEY", GameConst::LUA_SECRET_KEY.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole test process, so the keys are removed again before
    // other tests start their own programs.
    unsetenv("KEEL_FILE_KEY");
    unsetenv("KEEL_CHUNK_KEY");
  }

  std::string Path(const std::string& relative) const { return dir / relative; }
  void WriteModules(const std::string& folder, const Modules& modules) const {
    for (const auto& [name, content] : modules) dir.Write(folder + "/" + name + ".lua", content);
  }
  ProcessRun Tool(const std::vector<std::string>& args) const {
    return keel::test::RunKeelTool(dir.Path(), args);
  }
  ProcessRun IndependentRead(const std::string& pack) const {
    return keel::test::RunProcess(dir.Path(), {"python3", KEEL_PACK_READER_SCRIPT, pack});
  }
  // Standard output is left to the caller, because list prints rows there while build and extract
  // print nothing.
  void ExpectQuietSuccess(const ProcessRun& run, const std::string& what) const {
    EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
    EXPECT_EQ(run.err, "") << what;
  }
  void ExpectOneErrorLine(const ProcessRun& run, const std::string& fragment) const {
    EXPECT_EQ(run.exitCode, 1) << fragment;
    EXPECT_EQ(run.out, "") << fragment;
    EXPECT_TRUE(run.err.starts_with("keel-tool: ")) << run.err;
    // The first line break must be the last character, which allows exactly one line. With empty
    // output both sides would be npos and agree, so the prefix check above is what rules that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << run.err;
  }
  // A pack written through the client's writer, under no file layer, for the reading commands.
  std::string WritePack(const std::string& name, const ScriptPack& pack) const {
    // The result of Write is dereferenced without a check, so only pass packs that the writer
    // accepts.
    const base::Bytes bytes = *pack.Write();
    return dir.Write(name, base::ToString(bytes)).string();
  }

  keel::test::TempDir dir;
};

TEST_F(PackCommandsTest, BuildsPacksThatTheIndependentReaderReadsAndListsAndExtractsThem) {
  WriteModules("src", kModules);
  // Not modules: other extensions, and the extension in the middle of a name.
  dir.Write("src/notes.txt", "not a module");
  // A check for ".lua" anywhere in the name would take this file in and make the row count below
  // one too high.
  dir.Write("src/main.lua.bak", "old");

  struct Case {
    std::vector<std::string> options;
    std::string flag;
    std::string layerTag;  // the first bytes of the file
  };
  // The first two cases expect the same result, which pins the defaults to flag Y and layer xxtea.
  // Without a layer the file starts with the pack's own bytes, a 1 and the flag letter. The
  // options come in both orders.
  const std::vector<Case> cases = {
      {{}, "Y", "a7e04e1c14"},
      {{"--flag", "Y", "--layer", "xxtea"}, "Y", "a7e04e1c14"},
      {{"--flag", "N"}, "N", "a7e04e1c14"},
      {{"--layer", "base64"}, "Y", "adb0d31ff0"},
      {{"--flag", "N", "--layer", "base64"}, "N", "adb0d31ff0"},
      {{"--layer", "none", "--flag", "Y"}, "Y", std::string("\x01Y", 2)},
      {{"--flag", "N", "--layer", "none"}, "N", std::string("\x01N", 2)},
  };
  for (const Case& c : cases) {
    std::string label = "build";
    for (const std::string& word : c.options) label += " " + word;
    SCOPED_TRACE(label);
    // Files left by the previous case would otherwise make a failed extraction look complete.
    fs::remove_all(Path("out"));

    std::vector<std::string> build = {"pack", "build", "--out", Path("pack.res")};
    build.insert(build.end(), c.options.begin(), c.options.end());
    build.push_back(Path("src"));
    const ProcessRun built = Tool(build);
    ExpectQuietSuccess(built, label);
    EXPECT_EQ(built.out, "");
    EXPECT_TRUE(ReadAll(Path("pack.res")).starts_with(c.layerTag));

    // Sorted by name, as std::map orders the fixture, plain bytes back out of every layer.
    const ProcessRun independent = IndependentRead(Path("pack.res"));
    ASSERT_EQ(independent.exitCode, 0) << independent.err;
    const auto rows = Rows(independent.out);
    // The loop below steps through rows and modules side by side, so a differing count has to stop
    // the test before the iterator runs past the end.
    ASSERT_EQ(rows.size(), kModules.size());
    auto row = rows.begin();
    for (const auto& [name, content] : kModules) {
      ASSERT_EQ(row->size(), 4u);
      EXPECT_EQ((*row)[0], name);
      EXPECT_EQ((*row)[2], c.flag);
      EXPECT_EQ((*row)[3], Hex(content)) << name;
      // Only with the flag at N is the size known beforehand, as the records are then the plain
      // contents. With Y the size is checked only for agreement between the reader and the list
      // command.
      if (c.flag == "N") {
        EXPECT_EQ((*row)[1], std::to_string(content.size())) << name;
      }
      ++row;
    }

    const ProcessRun listed = Tool({"pack", "list", Path("pack.res")});
    ExpectQuietSuccess(listed, "list");
    std::string expected;
    // The list command prints the reader's first three columns, name, size and flag, without the
    // contents in hex.
    for (const auto& fields : rows) expected += fields[0] + "\t" + fields[1] + "\t" + fields[2] + "\n";
    EXPECT_EQ(listed.out, expected);

    ExpectQuietSuccess(Tool({"pack", "extract", Path("pack.res"), Path("out")}), "extract");
    std::map<std::string, std::string> expectedFiles;
    for (const auto& [name, content] : kModules) expectedFiles[name + ".lua"] = content;
    // Whole maps are compared, so an extra file fails as well as a missing or altered one.
    EXPECT_EQ(FilesBelow(Path("out")), expectedFiles);
  }
}

TEST_F(PackCommandsTest, ListsAndExtractsRecordsAsTheClientReadsThem) {
  // A repeated name is listed twice and extracted as the last record, as the client keeps it; only "Y"
  // marks the chunk layer, so "y" records are plain bytes.
  const std::string pack = WritePack("repeated.res", ScriptPack{"y",
                                                                {{"main", base::ToBytes("first")},
                                                                 {"a/b", base::ToBytes("ab")},
                                                                 {"main", base::ToBytes("second")}}});
  const ProcessRun listed = Tool({"pack", "list", pack});
  ExpectQuietSuccess(listed, "list");
  // Records are listed in pack order, unsorted, and the flag "y" shows as N.
  EXPECT_EQ(listed.out, "main\t5\tN\na/b\t2\tN\nmain\t6\tN\n");

  ExpectQuietSuccess(Tool({"pack", "extract", pack, Path("out")}), "extract");
  EXPECT_EQ(FilesBelow(Path("out")),
            (std::map<std::string, std::string>{{"a/b.lua", "ab"}, {"main.lua", "second"}}));

  // A pack with no records is valid and lists nothing, unlike a file of zero bytes, which is
  // refused in the failure cases below.
  const ProcessRun empty = Tool({"pack", "list", WritePack("empty.res", ScriptPack{"Y", {}})});
  ExpectQuietSuccess(empty, "empty pack");
  EXPECT_EQ(empty.out, "");
}

TEST_F(PackCommandsTest, ExtractNeverWritesOutsideTheFolder) {
  const fs::path outside = dir.Path() / "outside";
  fs::create_directories(outside);
  fs::create_directories(Path("out"));
  // The link makes an innocent-looking name dangerous: "link/through" has no ".." and is relative,
  // yet writing it would create a file in the outside folder.
  fs::create_directory_symlink(outside, Path("out/link"));

  struct Case {
    std::string name;
    std::string fragment;
  };
  // Names with a ".." part are refused wherever they would end up. From out, "a/../../outside/up"
  // goes into a, up twice and lands in the outside folder, so looking only at the start of the
  // name would not be enough. The "deeper" case puts the link before another folder instead of
  // directly before the file.
  const std::vector<Case> cases = {
      {(outside / "abs").string(), "is an absolute path"},
      {"../outside/up", "climbs with \"..\""},
      {"a/../../outside/up", "climbs with \"..\""},
      {"a/..", "climbs with \"..\""},
      {"..", "climbs with \"..\""},
      {"link/through", "is a symbolic link"},
      {"link/deeper/through", "is a symbolic link"},
      {"", "the name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The safe record first: a refused pack writes nothing at all.
    const std::string pack =
        WritePack("bad.res", ScriptPack{"N", {{"fine", base::ToBytes("ok")}, {c.name, base::ToBytes("x")}}});
    ExpectOneErrorLine(Tool({"pack", "extract", pack, Path("out")}), c.fragment);
    EXPECT_TRUE(FilesBelow(outside).empty());
    EXPECT_FALSE(fs::exists(Path("out/fine.lua")));
  }
}

TEST_F(PackCommandsTest, FailuresPrintOneErrorLineAndExitWith1) {
  WriteModules("src", {{"main", "x"}});
  const std::string good =
      WritePack("good.res", ScriptPack{"N", {{"a", base::ToBytes("1")}, {"b", base::ToBytes("2")}}});
  const std::string whole = ReadAll(good);
  // Without a file layer the lost byte is the whole content of the last module, "b", which is why
  // the expected message names record 2 of 2.
  const std::string cut = dir.Write("cut.res", whole.substr(0, whole.size() - 1)).string();
  // The flag promises the chunk layer but the record holds plain bytes. The pack's structure is
  // intact, so the fault appears only when extract tries to remove that layer.
  const std::string unlocked = WritePack("unlocked.res", ScriptPack{"Y", {{"main", base::ToBytes("plain")}}});
  // The file starts with the tag seen on xxtea files above, followed by bytes that do not decode,
  // so the failure comes from the layer and not from the pack inside it.
  const std::string badLayer = dir.Write("bad-layer.res", "a7e04e1c14" + std::string(8, 'z')).string();
  const std::string empty = dir.Write("empty.res", "").string();
  dir.Write("no-modules/readme.txt", "no module here");

  struct Case {
    std::vector<std::string> args;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {{"pack"}, "no pack command"},
      {{"pack", "build", Path("src")}, "--out FILE is required"},
      {{"pack", "build", "--flag", "y", "--out", Path("o"), Path("src")}, "--flag takes Y or N, not y"},
      {{"pack", "build", "--layer", "zip", "--out", Path("o"), Path("src")},
       "--layer takes xxtea, base64 or none"},
      {{"pack", "build", "--out", Path("o"), Path("missing")}, "is not a folder"},
      {{"pack", "build", "--out", Path("o"), good}, "is not a folder"},
      {{"pack", "build", "--out", Path("o")}, "expected 1 file arguments, got 0"},
      {{"pack", "build", "--out", Path("o"), Path("no-modules")}, "no-modules holds no *.lua file"},
      {{"pack", "list", Path("missing")}, "cannot open"},
      {{"pack", "list", empty}, "the file is empty"},
      {{"pack", "list", badLayer}, "its file layer does not decode"},
      {{"pack", "list", cut}, "the client does not read all of it (ScriptPack: record 2 of 2, module \"b\""},
      {{"pack", "extract", cut, Path("o")}, "the client does not read all of it"},
      {{"pack", "extract", unlocked, Path("o")}, "module \"main\" does not leave the chunk layer"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& word : c.args) label += word + " ";
    SCOPED_TRACE(label);
    ExpectOneErrorLine(Tool(c.args), c.fragment);
  }
  // Each build and extract case that names an output uses this one path, so a single check covers
  // them all.
  EXPECT_FALSE(fs::exists(Path("o")));
}

}  // namespace
