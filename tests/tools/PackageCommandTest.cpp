/*
 * Runs the tool's "package" command on a private copy of the sample game and checks the finished
 * package, the optional update folder and the refusals. Files in the package are stored under the
 * MD5 of their path, so the tests look them up by that name and have a separate Python script
 * remove the file layer before judging the contents. The update test compares the package's own
 * list with the one in the update folder to learn which files a client still needs. The refusal
 * cases each break the copy or pass a bad option, then expect one error line and no new output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "base/Bytes.h"
#include "keel/BuildSettings.h"
#include "platform/crypto/Md5.h"

namespace {

namespace fs = std::filesystem;
using keel::test::ProcessRun;

// A file that cannot be opened reads as an empty string, so a wrong path shows up as differing
// content and not as an error of its own.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& content) {
  // Parent folders are made first, since a stream does not create them and would write nothing. An
  // existing file is replaced whole.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::vector<std::string>> Rows(const std::string& out, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream words(line);
    // getline yields no field after a closing separator, so an empty last field is dropped: "a\t"
    // gives one field. Empty fields in the middle are kept.
    for (std::string field; std::getline(words, field, separator);) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

// Every file below the folder by its relative path.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> files;
  // The iterator throws if the folder does not exist, so call this only after a run that should
  // have created it.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder).generic_string());
  }
  return files;
}

// The sample game's content copied into a scratch folder, where a case may break it.
class PackageCommandTest : public ::testing::Test {
 protected:
  // The copy can be damaged freely without touching the shared sample. The constructor body runs
  // after the members are set up, so dir already exists even though it is declared last.
  PackageCommandTest() { fs::copy(KEEL_SAMPLE_GAME_DIR, content(), fs::copy_options::recursive); }

  fs::path content() const { return dir.Path() / "game"; }
  // The folder names game, package and update are repeated as "@/..." paths in the refusal table,
  // so change them together.
  fs::path package() const { return dir.Path() / "package"; }
  fs::path update() const { return dir.Path() / "update"; }

  ProcessRun Package(std::vector<std::string> more = {}) const {
    std::vector<std::string> args = {"package", "--content", content().string(), "--out", package().string()};
    // Extra options follow the standard ones, so a case can give a second --out. The overlap case
    // in the table depends on the later value counting.
    args.insert(args.end(), more.begin(), more.end());
    return keel::test::RunKeelTool(dir.Path(), args);
  }
  ProcessRun PackageWithUpdate() const { return Package({"--update-out", update().string()}); }
  ProcessRun Python(const std::vector<std::string>& args) const {
    return keel::test::RunFormatsScript(dir.Path(), args);
  }
  // A file of the package as the client reads it: through the mapper, the file layer removed by the
  // independent reader.
  std::string Decoded(const std::string& path) const {
    // The mapper turns a path into the MD5 of its text in hex, and the stored file has exactly
    // that name, without folder or extension.
    const std::string stored = (package() / platform::Md5::Hex(base::ToBytes(path))).string();
    const ProcessRun run = Python({"layer-decode", kFileKey, stored, (dir.Path() / "decoded").string()});
    EXPECT_EQ(run.exitCode, 0) << path << ": " << run.err;
    // Each call overwrites the same decoded file, so the content is returned as a string. Tests
    // that need it as a file write it out again under another name.
    return ReadAll(dir.Path() / "decoded");
  }

  const std::string kFileKey = keel::build::kFileEncryptKey;
  keel::test::TempDir dir;
};

TEST_F(PackageCommandTest, BuildsThePackageTheIndependentReaderReadsWhole) {
  const ProcessRun built = Package();
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.out + built.err, "");

  const ProcessRun read = Python({"package-read", kFileKey, package().string()});
  ASSERT_EQ(read.exitCode, 0) << read.err;
  std::map<std::string, std::string> mapped;  // path -> MD5 of its content
  std::map<std::string, std::vector<std::vector<std::string>>> lists;
  // The reader's output mixes three kinds of line, told apart by the first word. A "mapped" line
  // carries path and MD5, a "list" line the list's path and version, and an "entry" line the list
  // it belongs to, then the key in field 2 and the MD5 in field 4.
  for (const auto& row : Rows(read.out, ' ')) {
    if (row[0] == "mapped") mapped[row[1]] = row[2];
    if (row[0] == "list") {
      EXPECT_EQ(row[2], "1") << row[1] << ": the package's version code";
    }
    if (row[0] == "entry") lists[row[1]].push_back(row);
  }
  const std::set<std::string> expectedPaths = {"config2.json",
                                               "res/Bg.res",
                                               "res/gameConfigV3.res",
                                               "res/image/atlas/common.res",
                                               "res/lua.res",
                                               "res/resinfo.res",
                                               "res/scenes/main.res",
                                               "res/shader.res",
                                               "res/table/cn.res",
                                               "res/table/split_cn.res",
                                               "res/template/ui/hello.res",
                                               "res/version.res",
                                               "res/versionsilentbase.res",
                                               "x_res/lua_x.res",
                                               "x_res/scenes/x_main.res"};
  std::set<std::string> paths;
  for (const auto& [path, md5] : mapped) paths.insert(path);
  EXPECT_EQ(paths, expectedPaths);

  // Both foreground lists name every ".res" file but themselves, with the MD5 of what unpacking writes.
  ASSERT_EQ(lists.size(), 2u);
  for (const auto& [list, entries] : lists) {
    SCOPED_TRACE(list);
    // Three of the 15 paths are not listed: config2.json, which is no ".res" file, and the two
    // lists themselves. That leaves 12 entries in each.
    EXPECT_EQ(entries.size(), expectedPaths.size() - 3);
    for (const auto& entry : entries) {
      const std::string path = entry[2] + ".res";
      // This check has to come before the lookup below, because indexing the map with an unknown
      // path would quietly add it with an empty MD5.
      ASSERT_TRUE(mapped.contains(path)) << path;
      EXPECT_EQ(entry[4], mapped[path]) << path;
      EXPECT_NE(path, list);
    }
  }

  // The configuration as written, the scene bundle holding "main", the manifest listing the template's
  // dependency on the atlas, the Lua pack with the chunk layer on.
  const ProcessRun config = Python({"config-decode", kFileKey, keel::build::kEncryptKeyServerJson,
                                    (package() / platform::Md5::Hex(base::ToBytes("config2.json"))).string(),
                                    (dir.Path() / "config.json").string()});
  ASSERT_EQ(config.exitCode, 0) << config.err;
  EXPECT_EQ(ReadAll(dir.Path() / "config.json"), ReadAll(content() / "config2.json"));

  // The script takes a file, so the decoded bundle is saved under its own name, out of reach of
  // the next Decoded call.
  WriteAll(dir.Path() / "scenes.res", Decoded("res/scenes/main.res"));
  const ProcessRun scenes = Python({"bundle-list", (dir.Path() / "scenes.res").string()});
  ASSERT_EQ(scenes.exitCode, 0) << scenes.err;
  EXPECT_TRUE(scenes.out.starts_with("res/scenes/main.res\nmain\tScene\t")) << scenes.out;

  WriteAll(dir.Path() / "resinfo.res", Decoded("res/resinfo.res"));
  const ProcessRun manifest = Python({"manifest-dump", (dir.Path() / "resinfo.res").string()});
  ASSERT_EQ(manifest.exitCode, 0) << manifest.err;
  // A manifest line holds the path, the MD5 and then the dependencies. Since the searched text
  // runs from the path to the line break, the atlas must be the template's only dependency.
  EXPECT_NE(manifest.out.find("res/template/ui/hello.res " + mapped["res/template/ui/hello.res"] +
                              " res/image/atlas/common.res\n"),
            std::string::npos)
      << manifest.out;

  setenv("KEEL_FILE_KEY", kFileKey.c_str(), 1);
  setenv("KEEL_CHUNK_KEY", keel::build::kLuaSecretKey, 1);
  const std::string lua = (package() / platform::Md5::Hex(base::ToBytes("res/lua.res"))).string();
  const ProcessRun pack = keel::test::RunProcess(dir.Path(), {"python3", KEEL_PACK_READER_SCRIPT, lua});
  // The keys are removed before the assertion below, which would leave the test at once on failure
  // and let them leak into later ones.
  unsetenv("KEEL_FILE_KEY");
  unsetenv("KEEL_CHUNK_KEY");
  ASSERT_EQ(pack.exitCode, 0) << pack.err;
  std::vector<std::string> modules;
  for (const auto& row : Rows(pack.out, '\t')) {
    modules.push_back(row[0]);
    EXPECT_EQ(row[2], "Y") << row[0];
  }
  // The exact order matters too: modules are sorted by byte value, so the upper-case FixHost
  // precedes the lower-case names.
  EXPECT_EQ(modules, (std::vector<std::string>{"FixHost/FixHost", "game/greeting", "game/items",
                                               "game/screen", "main"}));

  // The build scenes ship beside the mapped files, in build order.
  EXPECT_EQ(ReadAll(package() / "scenes" / "build.txt"), "launch\nupdate\nx_start\n");
  EXPECT_EQ(ReadAll(package() / "scenes" / "update.scene"), ReadAll(content() / "scenes" / "update.scene"));
}

TEST_F(PackageCommandTest, TheUpdateFolderHoldsWhatListDiffNamesAndTheListsOfTheNextVersion) {
  const ProcessRun built = Package({"--update-out", update().string(), "--base-version", "41"});
  ASSERT_EQ(built.exitCode, 0) << built.err;

  // The package's list lies under the file layer, so it is decoded first and stands in for the
  // list a client holds locally. The update folder's list is passed as it is.
  WriteAll(dir.Path() / "local.res", Decoded("res/version.res"));
  const ProcessRun diff = keel::test::RunKeelTool(
      dir.Path(),
      {"list", "diff", (dir.Path() / "local.res").string(), (update() / "res" / "version.res").string()});
  ASSERT_EQ(diff.exitCode, 0) << diff.err;
  const ProcessRun independentDiff =
      Python({"list-diff", (dir.Path() / "local.res").string(), (update() / "res" / "version.res").string()});
  ASSERT_EQ(independentDiff.exitCode, 0) << independentDiff.err;
  EXPECT_EQ(diff.out, independentDiff.out);

  // What a client on the package downloads is exactly what the folder holds besides the lists.
  std::set<std::string> owed;
  for (const auto& row : Rows(diff.out, '\t')) {
    // The diff ends with a total line that names no file, and its keys lack the extension that the
    // files on disk have.
    if (row[0] != "total") owed.insert(row[0] + ".res");
  }
  EXPECT_EQ(owed, (std::set<std::string>{"res/lua.res", "res/resinfo.res", "res/table/cn.res",
                                         "res/template/ui/hello.res"}));
  // Each erase both checks that the list was present, by returning 1, and takes it out, so that
  // what remains can be compared with the owed files.
  std::set<std::string> files = FilesBelow(update());
  for (const char* list : {"res/version.res", "res/versionsilentbase.res", "res/versionsilent.res"})
    EXPECT_EQ(files.erase(list), 1u) << list;
  EXPECT_EQ(files, owed);

  // The server lists read strictly, of version 42, each file's entry the MD5 of the bytes served.
  const ProcessRun server = Python({"list-read", (update() / "res" / "version.res").string()});
  ASSERT_EQ(server.exitCode, 0) << server.err;
  const auto rows = Rows(server.out, ' ');
  // The base version given above is 41 and the update takes the next number. The first row is the
  // list's head line, with the version in its second field.
  EXPECT_EQ(rows.front()[1], "42");
  for (const auto& row : rows) {
    // The list also names files that did not change, which the update folder does not hold, so
    // only owed ones are hashed. The head row drops out here as well, since "version.res" is not
    // owed.
    if (owed.contains(row[0] + ".res")) {
      EXPECT_EQ(row[3], platform::Md5::Hex(base::ToBytes(ReadAll(update() / (row[0] + ".res"))))) << row[0];
    }
  }
  EXPECT_EQ(ReadAll(update() / "res" / "versionsilentbase.res"), ReadAll(update() / "res" / "version.res"));
  // The silent list carries the new version but no entries and a size total of 0.
  EXPECT_EQ(ReadAll(update() / "res" / "versionsilent.res"), "version;42;0");
}

TEST_F(PackageCommandTest, ARefusedBuildLeavesThePackageAndARebuildReplacesItWhole) {
  ASSERT_EQ(Package().exitCode, 0);
  // The marker tells the two outcomes apart: it must survive a refused build and disappear with a
  // successful one, which shows that the folder is replaced and not merged into.
  WriteAll(package() / "stale", "left by an older build");
  const std::set<std::string> before = FilesBelow(package());

  // An empty object is valid JSON but lacks the required keys, so the build is refused because of
  // its content.
  WriteAll(content() / "config2.json", "{}");
  EXPECT_EQ(Package().exitCode, 1);
  EXPECT_EQ(FilesBelow(package()), before);
  // The staging folder lies beside the package under the same name plus a suffix, and a refused
  // build has to remove it.
  EXPECT_FALSE(fs::exists(package().string() + ".staging"));

  // The broken file still exists, and copy_file reports an error on an existing target unless told
  // to overwrite it.
  fs::copy_file(fs::path(KEEL_SAMPLE_GAME_DIR) / "config2.json", content() / "config2.json",
                fs::copy_options::overwrite_existing);
  ASSERT_EQ(Package().exitCode, 0);
  EXPECT_FALSE(fs::exists(package() / "stale"));
}

struct RefusalCase {
  const char* name;
  // Runs before the command and gets the copied content and the scratch folder around it, so a
  // case can also prepare the output side.
  std::function<void(const fs::path& content, const fs::path& scratch)> breakIt;
  std::vector<std::string> options;  // after --content and --out; "@" stands for the scratch folder
  const char* fragment;              // of the one error line
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadAll(file);
  const std::size_t at = text.find(from);
  // If the sample no longer contains the text, the case would break nothing and fail in a
  // confusing way; this names the missing text instead. The assertion leaves only Edit, so the
  // test itself goes on.
  ASSERT_NE(at, std::string::npos) << from;
  WriteAll(file, text.replace(at, from.size(), to));
}

// For cases where the options alone cause the refusal and the content stays intact.
void Nothing(const fs::path&, const fs::path&) {}

// Most breaks keep the rest of the input valid, so that the intended check is the one that
// refuses. Removing the StoreId member, for example, takes its comma along and leaves correct
// JSON, so the error is about the missing key and not about syntax.
const RefusalCase kRefusals[] = {
    {"missing_content_folder",
     [](const fs::path& c, const fs::path&) { fs::remove_all(c); },
     {},
     "no such folder"},
    {"missing_startup_configuration",
     [](const fs::path& c, const fs::path&) { fs::remove(c / "config2.json"); },
     {},
     "config2.json"},
    {"startup_configuration_without_a_required_key",
     [](const fs::path& c, const fs::path&) { Edit(c / "config2.json", "\"StoreId\": \"sample\",", ""); },
     {},
     "lacks the required key \"StoreId\""},
    {"startup_configuration_that_is_no_json",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "config2.json", "IsUseSDK = false"); },
     {},
     "config2.json: it is not JSON"},
    {"game_configuration_without_the_configured_entry",
     [](const fs::path& c, const fs::path&) {
       // The startup configuration still asks for "sample", so the file stays readable but no
       // entry matches.
       Edit(c / "gameConfigV3.json", "\"key\": \"sample\"", "\"key\": \"x\"");
     },
     {},
     "no entry has the \"key\" \"sample\""},
    {"lua_folder_without_modules",
     [](const fs::path& c, const fs::path&) {
       // The folder is put back empty, which separates a folder without modules from a missing
       // one.
       fs::remove_all(c / "lua");
       fs::create_directories(c / "lua");
     },
     {},
     "holds no *.lua file"},
    {"background_that_is_no_image",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "Bg.png", "not a picture"); },
     {},
     "Bg.png: the client cannot decode it"},
    {"empty_background",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "Bg.png", ""); },
     {},
     "Bg.png: the client cannot decode it"},
    {"empty_game_configuration",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "gameConfigV3.json", ""); },
     {},
     "gameConfigV3.json: it is not JSON"},
    {"unreadable_source",
     [](const fs::path& c, const fs::path&) {
       // A folder in place of the image exists but cannot be read as a file. Unlike removed
       // permissions, this also fails for a privileged user.
       fs::remove(c / "Bg.png");
       fs::create_directories(c / "Bg.png");
     },
     {},
     "Bg.png"},
    {"build_scene_with_an_unknown_component",
     [](const fs::path& c, const fs::path&) {
       Edit(c / "scenes" / "launch.scene", "\"UISplash\"", "\"Splosh\"");
     },
     {},
     "launch.scene: the client would not read this scene file whole (SceneFile"},
    {"bundle_scene_with_an_unknown_member",
     [](const fs::path& c, const fs::path&) {
       // The added member leaves the JSON correct, so the refusal shows that unknown members are
       // not skipped silently.
       Edit(c / "bundles" / "scenes" / "main.scene", "\"name\": \"Main\"",
            "\"name\": \"Main\", \"colour\": 1");
     },
     {},
     "main: the client would not read this scene file whole"},
    {"build_scene_list_naming_a_missing_scene",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "scenes" / "build.txt", "launch\nlobby\n"); },
     {},
     "lobby.scene"},
    {"bundle_taking_the_path_of_the_lua_pack",
     [](const fs::path& c, const fs::path&) {
       // The shader bundle now claims the path at which the Lua pack is stored, res/lua.res, and
       // two sources for one path must not overwrite each other.
       Edit(c / "bundles" / "shader" / "bundle.json", "\"res/shader\"", "\"res/lua\"");
     },
     {},
     "the package path res/lua.res is taken by"},
    {"output_inside_the_content", Nothing, {"--out", "@/game/lua/out"}, "overlaps the content folder"},
    {"update_output_overlapping_the_package",
     Nothing,
     {"--update-out", "@/package/update"},
     "overlaps the other output folder"},
    {"output_folder_the_command_did_not_write",
     [](const fs::path&, const fs::path& s) { WriteAll(s / "package" / "notes.txt", "mine"); },
     {},
     "is a folder this command did not write"},
    {"update_changing_the_startup_configuration",
     [](const fs::path& c, const fs::path&) { WriteAll(c / "update" / "config2.json", "{}"); },
     {"--update-out", "@/update"},
     "ships with the application"},
    {"update_without_a_second_revision",
     [](const fs::path& c, const fs::path&) { fs::remove_all(c / "update"); },
     {"--update-out", "@/update"},
     "there is no second revision"},
    {"second_revision_that_does_not_build",
     [](const fs::path& c, const fs::path&) {
       // An empty array is valid JSON but no scene. The first revision stays intact, so the
       // message has to say that the second one failed.
       WriteAll(c / "update" / "bundles" / "scenes" / "main.scene", "[]");
     },
     {"--update-out", "@/update"},
     "the second revision"},
    {"base_version_that_is_no_number", Nothing, {"--base-version", "v1"}, "--base-version takes"},
};

class PackageRefusalTest : public PackageCommandTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PackageRefusalTest, RefusesWithOneLineNamingTheInputAndWritesNothing) {
  GetParam().breakIt(content(), dir.Path());
  // One case creates a package folder of its own beforehand. Comparing before and after covers it
  // together with the others, where no folder may appear.
  const bool hadPackage = fs::exists(package());
  std::vector<std::string> options;
  for (std::string option : GetParam().options) {
    // The scratch path is known only at run time, so the table writes "@" for it: "@/update"
    // becomes the update folder inside scratch. The option is a copy, which leaves the shared
    // table unchanged.
    if (option.starts_with("@")) option = dir.Path().string() + option.substr(1);
    options.push_back(option);
  }
  const ProcessRun run = Package(options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("keel-tool: ")) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(GetParam().fragment), std::string::npos) << run.err;
  EXPECT_EQ(fs::exists(package()), hadPackage);
  // This holds even where --update-out was given and only the second revision was at fault, so
  // nothing is put in place before both have been built.
  EXPECT_FALSE(fs::exists(update()));
}

INSTANTIATE_TEST_SUITE_P(Cases, PackageRefusalTest, ::testing::ValuesIn(kRefusals),
                         keel::test::PrintedCaseName());

}  // namespace
