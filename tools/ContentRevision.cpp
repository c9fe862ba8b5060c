/*
 * Gathers everything a package holds from a content tree. ReadRevision passes one shared file
 * vector through the configuration, background, pack and bundle steps, checks that vector as a
 * whole, and reads the build scenes last. Content stays bare throughout: an entry names its file
 * layer but does not yet carry it. The first step that fails ends the reading, and its message
 * goes up unchanged.
 */
#include "ContentRevision.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "BundleWriter.h"
#include "ContentConfiguration.h"
#include "PackWriter.h"
#include "PackageLayout.h"
#include "SceneCheck.h"
#include "ToolSupport.h"
#include "base/Utf.h"
#include "client/config/GameConst.h"
#include "client/lua/ScriptPack.h"
#include "platform/image/Image.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using base::Bytes;
using base::Result;

struct PackSource {
  const char* folder;  // below the content tree
  const char* path;    // in the package
  FileLayer layer;
  bool required;
};

// A missing optional folder is skipped, while a missing required one still goes to
// BuildPackFolder.
constexpr PackSource kPacks[] = {
    {"lua", "res/lua.res", FileLayer::Xxtea, true},
    {"lua_x", "x_res/lua_x.res", FileLayer::Xxtea, false},
    {"tables/cn", "res/table/cn.res", FileLayer::Base64, false},
    {"tables/split_cn", "res/table/split_cn.res", FileLayer::Base64, false},
};

Result<bool> AddPacks(const fs::path& content, std::vector<PackagedFile>& files) {
  for (const PackSource& pack : kPacks) {
    const fs::path folder = content / pack.folder;
    if (!pack.required && !fs::exists(folder)) continue;
    // The flag is the same for each pack, so the table packs are built with it as well as the Lua
    // ones.
    auto bytes = BuildPackFolder(folder, std::string(ScriptPack::kEncipheredFlag));
    if (!bytes) return Result<bool>::Fail(bytes.Error());
    files.push_back({pack.path, std::move(bytes).Value(), pack.layer, folder.string()});
  }
  return true;
}

Result<bool> AddBackground(const fs::path& content, std::vector<PackagedFile>& files) {
  const fs::path image = content / "Bg.png";
  if (!fs::exists(image)) return true;
  auto bytes = ReadFile(image.string());
  if (!bytes) return Result<bool>::Fail(bytes.Error());
  // Decoding is only a test here. The pixels are dropped and the bytes of the image file are
  // packaged as read.
  if (auto decoded = platform::DecodeImage(*bytes); !decoded)
    return Result<bool>::Fail(image.string() + ": the client cannot decode it: " + decoded.Error());
  files.push_back({"res/Bg.res", std::move(bytes).Value(), FileLayer::Xxtea, image.string()});
  return true;
}

// Each folder below bundles/ is one bundle; the manifest lists them all.
Result<bool> AddBundles(const fs::path& content, std::vector<PackagedFile>& files) {
  std::vector<fs::path> folders;
  std::error_code error;
  // Without a bundles folder the iterator sets the error, the loop body never runs, and the
  // manifest is built from an empty map.
  for (fs::directory_iterator it(content / "bundles", error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    if (it->is_directory()) folders.push_back(it->path());
  }
  // Directory order is unspecified, so sorting keeps the order of the work, and which failure is
  // met first, the same from run to run.
  std::sort(folders.begin(), folders.end());
  std::map<std::string, Bytes> byFileName;
  for (const fs::path& folder : folders) {
    auto bundle = BuildBundleFolder(folder);
    if (!bundle) return Result<bool>::Fail(bundle.Error());
    auto scenes = CheckBundleScenes(bundle->bytes, folder.string());
    if (!scenes) return Result<bool>::Fail(scenes.Error());
    const std::string path = bundle->key + GameConst::RES_END;
    // The manifest needs the bytes after the loop, so they are copied here before the next line
    // moves them away. Two bundles with one key share a map entry but remain two entries in the
    // vector, where CheckPaths finds them.
    byFileName[path] = bundle->bytes;
    files.push_back({path, std::move(bundle->bytes), FileLayer::None, folder.string()});
  }
  auto manifest = BuildManifest(byFileName, GameConst::RES_RESINFO);
  if (!manifest) return Result<bool>::Fail((content / "bundles").string() + ": " + manifest.Error());
  // Added after BuildManifest has run, so the manifest does not list itself.
  files.push_back({GameConst::RES_RESINFO + GameConst::RES_END, std::move(manifest).Value(), FileLayer::Xxtea,
                   (content / "bundles").string()});
  return true;
}

// The name becomes part of a file path, so separators and dots are kept out. The test for an empty
// name is needed because all_of is true for an empty range.
bool IsSceneName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

Result<std::vector<BuildScene>> BuildScenes(const fs::path& content) {
  using Scenes = Result<std::vector<BuildScene>>;
  const fs::path listFile = content / kBuildSceneList;
  auto list = ReadFile(listFile.string());
  if (!list) return Scenes::Fail(list.Error());
  std::vector<BuildScene> scenes;
  const std::string names = base::ToString(*list);
  for (std::string_view line : base::SplitAt(names, '\n')) {
    const std::string name(base::TrimWhiteSpace(line));
    if (name.empty()) continue;
    if (!IsSceneName(name))
      return Scenes::Fail(listFile.string() + ": the scene name \"" + name +
                          "\" is not written in a-z, 0-9 and _");
    const fs::path file = content / SceneFileName(name);
    // The scene is checked from the same bytes that are stored, so the file is read only once.
    auto bytes = ReadFile(file.string());
    if (!bytes) return Scenes::Fail(bytes.Error());
    auto checked = CheckSceneFile(*bytes, file.string());
    if (!checked) return Scenes::Fail(checked.Error());
    scenes.push_back({name, std::move(bytes).Value()});
  }
  if (scenes.empty()) return Scenes::Fail(listFile.string() + ": names no scene; \"launch\" comes first");
  return scenes;
}

// Two sources for one path, or a file the client would read as nothing, is refused.
Result<bool> CheckPaths(std::vector<PackagedFile>& files) {
  // Sorting puts equal paths side by side, so a comparison with the previous entry is enough: "a",
  // "b", "b" is caught at index 2. It also leaves the vector in the by-path order that Revision
  // promises.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].content.empty())
      return Result<bool>::Fail(files[i].source + ": " + files[i].path + " would ship empty");
    if (i > 0 && files[i].path == files[i - 1].path)
      return Result<bool>::Fail(files[i].source + ": the package path " + files[i].path + " is taken by " +
                                files[i - 1].source);
  }
  return true;
}

}  // namespace

// The pointer leads into the files vector, so it holds only while the revision lives and that
// vector is not changed.
const PackagedFile* Revision::Find(const std::string& path) const {
  const auto found =
      std::find_if(files.begin(), files.end(), [&](const PackagedFile& file) { return file.path == path; });
  return found == files.end() ? nullptr : &*found;
}

Result<Revision> ReadRevision(const fs::path& content) {
  Revision revision;
  auto startup = StartupConfiguration(content / "config2.json");
  if (!startup) return Result<Revision>::Fail(startup.Error());
  revision.files.push_back(std::move(startup).Value());
  auto game = GameConfiguration(content / "gameConfigV3.json");
  if (!game) return Result<Revision>::Fail(game.Error());
  revision.files.push_back(std::move(game).Value());
  for (auto add : {AddBackground, AddPacks, AddBundles}) {
    auto added = add(content, revision.files);
    if (!added) return Result<Revision>::Fail(added.Error());
  }
  // This has to follow all the steps that add files, because two of them can clash: a bundle with
  // the key "res/lua" would take the path of the Lua pack.
  auto checked = CheckPaths(revision.files);
  if (!checked) return Result<Revision>::Fail(checked.Error());
  auto scenes = BuildScenes(content);
  if (!scenes) return Result<Revision>::Fail(scenes.Error());
  revision.scenes = std::move(scenes).Value();
  return revision;
}

}  // namespace tools
