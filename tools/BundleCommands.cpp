// keel-tool bundle: builds resource bundles and their manifest, and lists a bundle's table of contents.
//
//   build DIR OUT      DIR holds "bundle.json" and the asset files it names:
//                        {"key": "res/ui/bag", "assets": [
//                          {"name": "bag", "type": "Template", "file": "bag.json"},
//                          {"name": "atlas", "type": "Texture", "file": "atlas.png"},
//                          {"name": "icon", "type": "Sprite", "texture": "atlas", "rect": [x, y, w, h],
//                           "pivot": [0.5, 0.5]},
//                          {"name": "hit", "type": "AudioClip", "file": "hit.ogg", "length": 0.4}, ...]}
//                      Templates, scenes and materials name assets of other bundles with
//                      {"bundle": key, "asset": name}; those names are the bundle's dependencies.
//   list FILE          the bundle's file name, then "name<TAB>type<TAB>offset<TAB>length" per entry
//   manifest OUT DIR   the manifest bundle ("res/resinfo" unless --key says otherwise) of every bundle
//                      below DIR: transitive dependencies from the references, MD5 of each file
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "BundleWriter.h"
#include "CommandGroups.h"
#include "ToolSupport.h"
#include "engine/bundles/BundleFormat.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

int Build(const CommandLine& line) {
  auto bundle = BuildBundleFolder(line.positional[0]);
  if (!bundle) return Fail(bundle.Error());
  auto written = WriteFile(line.positional[1], bundle->bytes);
  return written ? 0 : Fail(written.Error());
}

int List(const CommandLine& line) {
  auto bytes = ReadFile(line.positional[0]);
  if (!bytes) return Fail(bytes.Error());
  auto table = engine::ReadBundleTable(*bytes);
  if (!table) return Fail(line.positional[0] + ": " + table.Error());
  std::cout << table->fileName << "\n";
  for (const engine::BundleEntry& entry : table->entries) {
    std::cout << entry.name << "\t" << engine::AssetKindName(entry.kind) << "\t" << entry.offset << "\t"
              << entry.length << "\n";
  }
  return 0;
}

int Manifest(const CommandLine& line) {
  const fs::path folder = line.positional[1];
  auto key = CheckedBundleKey(line.Option("--key", "res/resinfo"));
  if (!key) return Fail(key.Error());
  std::map<std::string, base::Bytes> bundles;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".res") continue;
    auto bytes = ReadFile(it->path().string());
    if (!bytes) return Fail(bytes.Error());
    auto table = engine::ReadBundleTable(*bytes);
    if (!table) continue;  // script packs, lists and other ".res" files are no bundles
    if (table->fileName == *key + ".res") continue;
    if (bundles.contains(table->fileName)) return Fail("two files hold the bundle " + table->fileName);
    bundles[table->fileName] = std::move(bytes).Value();
  }
  if (error) return Fail("cannot list " + folder.string() + ": " + error.message());
  auto manifest = BuildManifest(bundles, *key);
  if (!manifest) return Fail(manifest.Error() + " (looked below " + folder.string() + ")");
  auto written = WriteFile(line.positional[0], *manifest);
  return written ? 0 : Fail(written.Error());
}

}  // namespace

int RunBundleCommands(std::span<const std::string> args) {
  static const std::vector<Command> commands = {
      {"build", "DIR OUT", {}, {}, 2, Build},
      {"list", "FILE", {}, {}, 1, List},
      {"manifest", "[--key KEY] OUT DIR", {}, {"--key"}, 2, Manifest},
  };
  return RunGroup("bundle", commands, args);
}

}  // namespace tools
