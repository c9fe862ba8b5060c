/*
 * Turns the asset references in JSON fields into handles, and handles back into references.
 * Reading looks for the bundle among the open ones and loads the asset from it on demand, so
 * reading a field may decode a payload. A reference of the wrong form or type is refused, while
 * one whose bundle or asset is absent is reported and read as null. Writing gives the key, name
 * and type that reading expects.
 */
#include "engine/bundles/AssetReference.h"

#include <string>

#include "engine/World.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleKey.h"
#include "engine/bundles/BundleRegistry.h"

namespace engine::detail {
namespace {

// The value must be an object, which callers check first. A member that is not a string counts as
// missing.
const JsonValue* Member(const JsonValue& json, const char* name) {
  auto it = json.FindMember(name);
  return it != json.MemberEnd() && it->value.IsString() ? &it->value : nullptr;
}

// Passing the length keeps text that contains a zero character whole.
std::string Text(const JsonValue& value) {
  return std::string(value.GetString(), value.GetStringLength());
}

}  // namespace

bool ReadAssetReference(const JsonValue& json, AssetKind kind, Ref<Asset>& asset, FieldReader& reader) {
  // Cleared first, so each early return leaves null and not an earlier asset.
  asset = nullptr;
  if (json.IsNull()) return true;
  const JsonValue* bundle = json.IsObject() ? Member(json, "bundle") : nullptr;
  const JsonValue* name = json.IsObject() ? Member(json, "asset") : nullptr;
  if (!bundle || !name)
    return reader.Reject(json, "an asset reference {\"bundle\": key, \"asset\": name} or null");
  // The type is optional, but when given it must agree with the kind the field expects.
  if (const JsonValue* type = Member(json, "type"); type && Text(*type) != AssetKindName(kind)) {
    reader.Problem("the reference names a " + Text(*type) + " where a " + std::string(AssetKindName(kind)) +
                   " is expected, skipped");
    return false;
  }
  // A reference to "UI/Bag" looks for "ui/bag.res".
  const std::string fileName = LowerAscii(Text(*bundle)) + ".res";
  AssetBundle* open = World::Current().Bundles().FindOpen(fileName);
  if (!open) {
    reader.Problem("the bundle " + fileName + " of " + std::string(AssetKindName(kind)) + " '" + Text(*name) +
                   "' is not open, left null");
    // True counts the field as read: a bundle that is not open does not make the reference
    // malformed.
    return true;
  }
  asset = open->LoadAsset(Text(*name), kind);
  if (!asset)
    reader.Problem("the bundle " + fileName + " has no " + std::string(AssetKindName(kind)) + " '" +
                   Text(*name) + "', left null");
  return true;
}

void WriteAssetReference(const Asset* asset, JsonValue& json, FieldWriter& writer) {
  // An empty bundle key marks an asset that no bundle can supply again. A null asset is written as
  // null without a warning.
  if (!asset || asset->BundleKey().empty()) {
    if (asset)
      writer.Problem("an asset made at run time cannot be named in a file, written as null",
                     base::LogLevel::Warning);
    json.SetNull();
    return;
  }
  json.SetObject();
  auto& allocator = writer.Allocator();
  json.AddMember("bundle", JsonValue(asset->BundleKey().c_str(), allocator), allocator);
  json.AddMember("asset", JsonValue(asset->Name().c_str(), allocator), allocator);
  // Giving the allocator makes JsonValue copy the characters, which is needed here because the
  // temporary string is gone after this statement.
  json.AddMember("type", JsonValue(std::string(AssetKindName(asset->Kind())).c_str(), allocator), allocator);
}

}  // namespace engine::detail
