/*
 * Turns a described folder into the bytes of one bundle, and a set of finished bundles into the
 * bundle that holds their manifest. Building reads bundle.json, encodes each asset's payload by
 * its kind and hands the parts to engine::WriteBundle. The manifest is made from finished bytes:
 * each table is read back, the JSON payloads are scanned for references, and those are followed to
 * get the transitive dependencies. Results are returned as bytes, so writing them to disk is left
 * to the caller.
 */
#include "BundleWriter.h"

#include <rapidjson/document.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ToolSupport.h"
#include "engine/bundles/BundleFormat.h"
#include "engine/bundles/BundleKey.h"
#include "engine/bundles/BundleManifest.h"
#include "platform/crypto/Md5.h"
#include "platform/image/Image.h"

namespace tools {

namespace fs = std::filesystem;
using base::Bytes;
using base::Result;
using engine::AssetKind;

// Lowering comes first so that an ending in capitals is cut too: "Res/UI/Bag.RES" becomes
// "res/ui/bag".
Result<std::string> CheckedBundleKey(std::string key) {
  key = engine::LowerAscii(key);
  if (key.ends_with(".res")) key.resize(key.size() - 4);
  // One ending at most is cut above, so "a.res.res" still holds ".res" here and is refused, as is
  // "a.res/b".
  if (key.find(".res") != std::string::npos)
    return Result<std::string>::Fail("the key " + key + " holds \".res\"");
  if (const std::string problem = engine::BundleKeyProblem(key); !problem.empty()) {
    return Result<std::string>::Fail("the key " + key + " is refused: " + problem);
  }
  return key;
}

namespace {

// Needs a JSON object, as FindMember does. The pointer reaches into the document and is good only
// while that lives.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// An absent member, one of another type and an empty string all come back empty, so callers test
// for empty alone.
std::string StringMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = Member(object, name);
  return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength())
                                    : std::string();
}

// An empty fallback marks the member as required. A fallback with values stands in only for an
// absent member; one that is present but malformed still fails.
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
  // The test comes before the decrement, so the unsigned y runs from height - 1 down to 0 and a
  // height of 0 copies nothing. For an image 2 wide and 3 high a row is 8 bytes, and the rows are
  // taken from offsets 16, 8 and 0.
  for (std::uint32_t y = image->height; y-- > 0;) {
    writer.Append(base::ByteView(image->pixels).subspan(y * row, row));
  }
  return std::move(writer.Bytes());
}

// The payload of one described asset.
Result<Bytes> Payload(const fs::path& folder, const rapidjson::Value& asset, AssetKind kind) {
  // A sprite has no file of its own, so it is handled before "file" is demanded. Its payload is
  // the texture's name, the four rect numbers and the two pivot numbers, in that order.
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
  // The name must pass the bundle key check before it is joined, because an absolute path on the
  // right of the path operator / would replace the folder.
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
    // Other kinds keep the file's bytes unchanged, which is what lets Scan parse templates, scenes
    // and materials straight out of the bundle.
    default:
      return bytes;
  }
}

// The bundle file names that the references of a JSON payload name.
void CollectReferences(const rapidjson::Value& value, std::set<std::string>& names) {
  if (value.IsObject()) {
    const rapidjson::Value* bundle = Member(value, "bundle");
    // Both members must be there, but only "bundle" has to be a string. {"bundle": "Res/UI/Bag",
    // "asset": "bag"} adds "res/ui/bag.res", the form in which bundles are looked up. The walk
    // then goes on into the same object, so references nested in it count as well.
    if (bundle && bundle->IsString() && Member(value, "asset")) {
      names.insert(engine::LowerAscii(std::string_view(bundle->GetString(), bundle->GetStringLength())) +
                   ".res");
    }
    for (const auto& member : value.GetObject()) CollectReferences(member.value, names);
  } else if (value.IsArray()) {
    for (const auto& item : value.GetArray()) CollectReferences(item, names);
  }
}

// What the manifest needs from one bundle: the MD5 of the whole file and the bundles it names
// itself, before BuildManifest follows them further.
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
    // The entry is a slice of the bundle file without a terminating zero, so its length has to be
    // passed.
    json.Parse(reinterpret_cast<const char*>(bytes.data() + entry.offset), entry.length);
    if (json.HasParseError()) {
      return Result<ScannedBundle>::Fail(table.fileName + ": entry '" + entry.name + "' is no JSON");
    }
    CollectReferences(json, scanned.direct);
  }
  // A bundle may refer to its own assets by key; that does not make it a dependency of itself.
  scanned.direct.erase(table.fileName);
  return scanned;
}

}  // namespace

Result<BuiltBundle> BuildBundleFolder(const fs::path& folder) {
  using Built = Result<BuiltBundle>;
  auto description = ReadFile((folder / "bundle.json").string());
  if (!description) return Built::Fail(description.Error());
  rapidjson::Document json;
  const std::string text = base::ToString(*description);
  json.Parse(text.c_str(), text.size());
  if (json.HasParseError() || !json.IsObject())
    return Built::Fail((folder / "bundle.json").string() + " is no JSON object");
  auto key = CheckedBundleKey(StringMember(json, "key"));
  if (!key) return Built::Fail((folder / "bundle.json").string() + ": " + key.Error());
  const rapidjson::Value* assets = Member(json, "assets");
  if (!assets || !assets->IsArray())
    return Built::Fail((folder / "bundle.json").string() + " lists no \"assets\"");
  std::vector<engine::BundlePart> parts;
  for (const auto& asset : assets->GetArray()) {
    if (!asset.IsObject())
      return Built::Fail((folder / "bundle.json").string() + ": an entry of \"assets\" is no object");
    const std::string name = StringMember(asset, "name");
    const auto kind = engine::AssetKindFromName(StringMember(asset, "type"));
    if (name.empty() || !kind)
      return Built::Fail(folder.string() + ": asset '" + name + "': a name and a known type are needed");
    auto payload = Payload(folder, asset, *kind);
    if (!payload) return Built::Fail(folder.string() + ": asset '" + name + "': " + payload.Error());
    parts.push_back({name, *kind, std::move(payload).Value()});
  }
  return BuiltBundle{*key, engine::WriteBundle(*key + ".res", parts)};
}

Result<Bytes> BuildManifest(const std::map<std::string, Bytes>& bundlesByFileName, const std::string& key) {
  std::map<std::string, ScannedBundle> bundles;
  for (const auto& [fileName, bytes] : bundlesByFileName) {
    auto table = engine::ReadBundleTable(bytes);
    if (!table) return Result<Bytes>::Fail(fileName + ": " + table.Error());
    auto scanned = Scan(bytes, *table);
    if (!scanned) return Result<Bytes>::Fail(scanned.Error());
    // Stored under the name in the bundle's own table, not the caller's map key, since references
    // are matched against this name.
    bundles[table->fileName] = std::move(scanned).Value();
  }
  std::map<std::string, engine::BundleManifest::Record> records;
  for (const auto& [name, scanned] : bundles) {
    engine::BundleManifest::Record record{scanned.hash, {}};
    // Starting with the bundle itself keeps a cycle that leads back to it from listing it among
    // its own dependencies.
    std::set<std::string> seen{name};
    std::string missing;
    // Depth first, each bundle after the ones it needs; a cycle is cut where it closes.
    std::function<void(const std::string&)> visit = [&](const std::string& current) {
      // If a needs b and c, and b needs c, then c is recorded first, then b, and the second
      // meeting with c is skipped.
      for (const std::string& dependency : bundles.at(current).direct) {
        if (!seen.insert(dependency).second) continue;
        if (!bundles.contains(dependency)) {
          // The return ends this visit only and outer visits carry on, but nothing clears the
          // message, so the check after the walk still drops the record.
          missing = current + " refers to " + dependency + ", which is not among the bundles";
          return;
        }
        visit(dependency);
        record.dependencies.push_back(dependency);
      }
    };
    visit(name);
    if (!missing.empty()) return Result<Bytes>::Fail(missing);
    records[name] = std::move(record);
  }
  const engine::BundlePart part{"BundleManifest", AssetKind::BundleManifest,
                                engine::BundleManifest::Encode(records)};
  // The ending is appended as is, so `key` has to come without it, as CheckedBundleKey returns it.
  return engine::WriteBundle(key + ".res", std::span(&part, 1));
}

}  // namespace tools
