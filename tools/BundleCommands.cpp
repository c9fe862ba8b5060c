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
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CommandGroups.h"
#include "ToolSupport.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleKey.h"
#include "engine/bundles/BundleManifest.h"
#include "platform/crypto/Md5.h"
#include "platform/image/Image.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using base::Bytes;
using base::Result;
using engine::AssetKind;

// The key as it is written: lower case, without a trailing ".res".
Result<std::string> CheckedKey(std::string key) {
  key = engine::LowerAscii(key);
  if (key.ends_with(".res")) key.resize(key.size() - 4);
  if (key.find(".res") != std::string::npos)
    return Result<std::string>::Fail("the key " + key + " holds \".res\"");
  if (const std::string problem = engine::BundleKeyProblem(key); !problem.empty()) {
    return Result<std::string>::Fail("the key " + key + " is refused: " + problem);
  }
  return key;
}

const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string StringMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = Member(object, name);
  return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                    : std::string();
}

Result<std::vector<float>> Floats(const rapidjson::Value& asset, const char* name, std::size_t count,
                                  std::vector<float> fallback) {
  const rapidjson::Value* value = Member(asset, name);
  if (!value) {
    if (!fallback.empty()) return fallback;
    return Result<std::vector<float>>::Fail(std::string("\"") + name + "\" is missing");
  }
  if (!value->IsArray() || value->Size() != count) {
    return Result<std::vector<float>>::Fail(std::string("\"") + name + "\" is not an array of " +
                                            std::to_string(count) + " numbers");
  }
  std::vector<float> numbers;
  for (const auto& n : value->GetArray()) {
    if (!n.IsNumber())
      return Result<std::vector<float>>::Fail(std::string("\"") + name + "\" holds no number");
    numbers.push_back(n.GetFloat());
  }
  return numbers;
}

Result<Bytes> TexturePayload(const Bytes& file) {
  auto image = platform::DecodeImage(file);
  if (!image) return Result<Bytes>::Fail(image.Error());
  engine::ByteWriter writer;
  writer.U32(image->width);
  writer.U32(image->height);
  // Images are stored top row first; textures bottom row first.
  const std::size_t row = std::size_t{image->width} * 4;
  for (std::uint32_t y = image->height; y-- > 0;) {
    writer.Append(base::ByteView(image->pixels).subspan(y * row, row));
  }
  return std::move(writer.Bytes());
}

// The payload of one described asset.
Result<Bytes> Payload(const fs::path& folder, const rapidjson::Value& asset, AssetKind kind) {
  if (kind == AssetKind::Sprite) {
    auto rect = Floats(asset, "rect", 4, {});
    if (!rect) return Result<Bytes>::Fail(rect.Error());
    auto pivot = Floats(asset, "pivot", 2, {0.5f, 0.5f});
    if (!pivot) return Result<Bytes>::Fail(pivot.Error());
    const std::string texture = StringMember(asset, "texture");
    if (texture.empty()) return Result<Bytes>::Fail("a sprite names its \"texture\"");
    engine::ByteWriter writer;
    writer.String(texture);
    for (float f : *rect) writer.F32(f);
    for (float f : *pivot) writer.F32(f);
    return std::move(writer.Bytes());
  }
  const std::string file = StringMember(asset, "file");
  if (file.empty()) return Result<Bytes>::Fail("\"file\" is missing");
  if (!engine::BundleKeyProblem(file).empty())
    return Result<Bytes>::Fail("the file " + file + " leaves the folder");
  auto bytes = ReadFile((folder / file).string());
  if (!bytes) return bytes;
  switch (kind) {
    case AssetKind::Texture:
      return TexturePayload(*bytes);
    case AssetKind::AudioClip: {
      const rapidjson::Value* length = Member(asset, "length");
      if (!length || !length->IsNumber() || length->GetDouble() < 0) {
        return Result<Bytes>::Fail("an audio clip gives its \"length\" in seconds");
      }
      engine::ByteWriter writer;
      writer.F32(length->GetFloat());
      writer.Append(*bytes);
      return std::move(writer.Bytes());
    }
    default:
      return bytes;
  }
}

int Build(const CommandLine& line) {
  const fs::path folder = line.positional[0];
  auto description = ReadFile((folder / "bundle.json").string());
  if (!description) return Fail(description.Error());
  rapidjson::Document json;
  const std::string text = base::ToString(*description);
  json.Parse(text.c_str(), text.size());
  if (json.HasParseError() || !json.IsObject())
    return Fail((folder / "bundle.json").string() + " is no JSON object");
  auto key = CheckedKey(StringMember(json, "key"));
  if (!key) return Fail(key.Error());
  const rapidjson::Value* assets = Member(json, "assets");
  if (!assets || !assets->IsArray()) return Fail("bundle.json lists no \"assets\"");
  std::vector<engine::BundlePart> parts;
  for (const auto& asset : assets->GetArray()) {
    if (!asset.IsObject()) return Fail("an entry of \"assets\" is no object");
    const std::string name = StringMember(asset, "name");
    const auto kind = engine::AssetKindFromName(StringMember(asset, "type"));
    if (name.empty() || !kind) return Fail("asset '" + name + "': a name and a known type are needed");
    auto payload = Payload(folder, asset, *kind);
    if (!payload) return Fail("asset '" + name + "': " + payload.Error());
    parts.push_back({name, *kind, std::move(payload).Value()});
  }
  auto written = WriteFile(line.positional[1], engine::WriteBundle(*key + ".res", parts));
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

// The bundle file names that the references of a JSON payload name.
void CollectReferences(const rapidjson::Value& value, std::set<std::string>& names) {
  if (value.IsObject()) {
    const rapidjson::Value* bundle = Member(value, "bundle");
    if (bundle && bundle->IsString() && Member(value, "asset")) {
      names.insert(engine::LowerAscii(std::string_view(bundle->GetString(), bundle->GetStringLength())) +
                   ".res");
    }
    for (const auto& member : value.GetObject()) CollectReferences(member.value, names);
  } else if (value.IsArray()) {
    for (const auto& item : value.GetArray()) CollectReferences(item, names);
  }
}

struct ScannedBundle {
  engine::Hash128 hash;
  std::set<std::string> direct;
};

Result<ScannedBundle> Scan(const Bytes& bytes, const engine::BundleTable& table) {
  ScannedBundle scanned;
  scanned.hash = *engine::Hash128::Parse(platform::Md5::Hex(bytes));
  for (const engine::BundleEntry& entry : table.entries) {
    if (entry.kind != AssetKind::Template && entry.kind != AssetKind::Scene &&
        entry.kind != AssetKind::Material)
      continue;
    rapidjson::Document json;
    json.Parse(reinterpret_cast<const char*>(bytes.data() + entry.offset), entry.length);
    if (json.HasParseError()) {
      return Result<ScannedBundle>::Fail(table.fileName + ": entry '" + entry.name + "' is no JSON");
    }
    CollectReferences(json, scanned.direct);
  }
  scanned.direct.erase(table.fileName);
  return scanned;
}

int Manifest(const CommandLine& line) {
  const fs::path folder = line.positional[1];
  auto key = CheckedKey(line.Option("--key", "res/resinfo"));
  if (!key) return Fail(key.Error());
  std::map<std::string, ScannedBundle> bundles;
  std::error_code error;
  fs::recursive_directory_iterator it(folder, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file() || it->path().extension() != ".res") continue;
    auto bytes = ReadFile(it->path().string());
    if (!bytes) return Fail(bytes.Error());
    auto table = engine::ReadBundleTable(*bytes);
    if (!table) continue;  // script packs, lists and other ".res" files are no bundles
    if (table->fileName == *key + ".res") continue;
    auto scanned = Scan(*bytes, *table);
    if (!scanned) return Fail(scanned.Error());
    if (bundles.contains(table->fileName)) return Fail("two files hold the bundle " + table->fileName);
    bundles[table->fileName] = std::move(scanned).Value();
  }
  if (error) return Fail("cannot list " + folder.string() + ": " + error.message());

  std::map<std::string, engine::BundleManifest::Record> records;
  for (const auto& [name, scanned] : bundles) {
    engine::BundleManifest::Record record{scanned.hash, {}};
    std::set<std::string> seen{name};
    std::string missing;
    // Depth first, each bundle after the ones it needs; a cycle is cut where it closes.
    std::function<void(const std::string&)> visit = [&](const std::string& current) {
      for (const std::string& dependency : bundles.at(current).direct) {
        if (!seen.insert(dependency).second) continue;
        if (!bundles.contains(dependency)) {
          missing = current + " refers to " + dependency + ", which is not below " + folder.string();
          return;
        }
        visit(dependency);
        record.dependencies.push_back(dependency);
      }
    };
    visit(name);
    if (!missing.empty()) return Fail(missing);
    records[name] = std::move(record);
  }
  const engine::BundlePart part{"BundleManifest", AssetKind::BundleManifest,
                                engine::BundleManifest::Encode(records)};
  auto written = WriteFile(line.positional[0], engine::WriteBundle(*key + ".res", std::span(&part, 1)));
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
