/*
 * Turns an entry's payload into a new asset, choosing the form by the entry's kind. Binary forms
 * are read front to back with a ByteReader, so the order of the reads is the layout of the data;
 * the other forms are parsed as text or copied whole. A payload that does not fit its form gives a
 * failed result with the reason, which LoadAsset logs. A sprite is the one kind that calls back
 * into the bundle, to load the texture it names.
 */
#include "engine/bundles/AssetDecoder.h"

#include <rapidjson/document.h>

#include "base/Format.h"
#include "engine/SceneFile.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/RenderPipelineAsset.h"
#include "engine/assets/Shader.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/VideoClip.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleManifest.h"

namespace engine {
namespace {

using Decoded = base::Result<std::unique_ptr<Asset>>;

// The payload only views the bundle's bytes; a copy of its own lets the asset outlive the bundle
// after Unload(false).
base::Bytes Copy(base::ByteView payload) {
  return base::Bytes(payload.begin(), payload.end());
}

// The payload is the width and height as 32-bit numbers, then four bytes for each pixel.
Decoded DecodeTexture(base::ByteView payload) {
  ByteReader reader(payload);
  std::uint32_t width = 0, height = 0;
  if (!reader.U32(width) || !reader.U32(height)) return Decoded::Fail("the texture's size is missing");
  // The range is checked while the sides are still unsigned, before the casts to int below:
  // 4294967295 is refused here and does not turn into -1.
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide ||
      std::uint64_t{width} * height > static_cast<std::uint64_t>(Texture::kMaxPixels)) {
    return Decoded::Fail(base::Format("the texture size {0}x{1} is out of range", width, height));
  }
  // Neither missing nor surplus bytes are accepted: a 2x2 texture needs exactly 16 after the two
  // sizes.
  if (reader.Remaining() != std::uint64_t{width} * height * 4) {
    return Decoded::Fail(base::Format("a {0}x{1} texture needs {2} pixel bytes, the entry has {3}", width,
                                      height, std::uint64_t{width} * height * 4, reader.Remaining()));
  }
  auto texture = std::make_unique<Texture>();
  if (!texture->LoadRGBA(static_cast<int>(width), static_cast<int>(height), reader.Rest())) {
    return Decoded::Fail("the texture's pixels were refused");
  }
  return std::unique_ptr<Asset>(std::move(texture));
}

Decoded DecodeSprite(AssetBundle& bundle, const BundleEntry& entry, base::ByteView payload) {
  ByteReader reader(payload);
  std::string textureName;
  Rect rect;
  Vector2 pivot;
  // Each read moves the reader on, and || runs them left to right and stops at the first failure,
  // so reordering these terms would change the form.
  if (!reader.String(textureName) || !reader.F32(rect.x) || !reader.F32(rect.y) || !reader.F32(rect.width) ||
      !reader.F32(rect.height) || !reader.F32(pivot.x) || !reader.F32(pivot.y)) {
    return Decoded::Fail("the sprite's texture name, rect or pivot is missing");
  }
  // Loading through the bundle gives sprites that name the same texture one shared object. The
  // texture stays loaded even if the sprite is refused below.
  Ref<Texture> texture = bundle.LoadAsset<Texture>(textureName);
  if (!texture)
    return Decoded::Fail(base::Format("the sprite's texture '{0}' is not in the bundle", textureName));
  auto sprite = Sprite::Make(texture, rect, pivot, entry.name);
  // The texture is known to exist here, so the rectangle is the only thing Make can still refuse.
  if (!sprite) return Decoded::Fail("the sprite's rect leaves its texture");
  return std::unique_ptr<Asset>(std::move(sprite));
}

Decoded DecodeMaterial(base::ByteView payload, const std::string& source) {
  rapidjson::Document json;
  // The length is passed because the payload has no terminating zero.
  json.Parse(reinterpret_cast<const char*>(payload.data()), payload.size());
  if (json.HasParseError() || !json.IsObject()) return Decoded::Fail("the material is no JSON object");
  // Every object id resolves to null, so a material's values cannot point at an object of a scene.
  FieldReader reader(source, [](std::int64_t) -> Object* { return nullptr; });
  MaterialValues values;
  RecordFieldsOf<MaterialValues>().Read(values, json, reader);
  return std::unique_ptr<Asset>(std::make_unique<Material>(std::move(values)));
}

// Takes one variant per line, with either line ending, and skips empty lines: "a\r\n\nb" gives "a"
// and "b".
Decoded DecodeVariants(base::ByteView payload) {
  std::vector<std::string> variants;
  const std::string text = base::ToString(payload);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line break ends at the end of the text; start then becomes size + 1,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) variants.push_back(std::move(line));
    start = end + 1;
  }
  return std::unique_ptr<Asset>(std::make_unique<ShaderVariantCollection>(std::move(variants)));
}

}  // namespace

Decoded DecodeAsset(AssetBundle& bundle, const BundleEntry& entry, base::ByteView payload) {
  // Names the entry in the messages of the parsers, as "res/ui/bag.res:name".
  const std::string source = bundle.FileName() + ":" + entry.name;
  switch (entry.kind) {
    case AssetKind::Template: {
      auto content = SceneFile::Parse(base::ToString(payload), source);
      if (!content) return Decoded::Fail("the template is unusable");
      return std::unique_ptr<Asset>(std::make_unique<NodeTemplate>(std::move(content)));
    }
    case AssetKind::Scene:
      // Scenes get a reason of their own, since RegisterScenes has already offered them by name.
      return Decoded::Fail("a scene is loaded by name through the scene manager, not as an asset");
    case AssetKind::Texture:
      return DecodeTexture(payload);
    case AssetKind::Sprite:
      return DecodeSprite(bundle, entry, payload);
    case AssetKind::Text:
      return std::unique_ptr<Asset>(std::make_unique<TextAsset>(Copy(payload)));
    case AssetKind::AudioClip: {
      ByteReader reader(payload);
      float length = 0;
      // Written as a negation so that NaN is refused along with negative lengths; a length of 0
      // passes.
      if (!reader.F32(length) || !(length >= 0)) return Decoded::Fail("the audio clip's length is missing");
      return std::unique_ptr<Asset>(std::make_unique<AudioClip>(length, Copy(reader.Rest())));
    }
    case AssetKind::Material:
      return DecodeMaterial(payload, source);
    case AssetKind::Shader:
      return std::unique_ptr<Asset>(std::make_unique<Shader>(base::ToString(payload)));
    case AssetKind::ShaderVariantCollection:
      return DecodeVariants(payload);
    case AssetKind::SkeletonData:
      return std::unique_ptr<Asset>(std::make_unique<SkeletonData>(Copy(payload)));
    case AssetKind::VideoClip:
      return std::unique_ptr<Asset>(std::make_unique<VideoClip>(Copy(payload)));
    case AssetKind::RenderPipelineAsset:
      return std::unique_ptr<Asset>(std::make_unique<RenderPipelineAsset>(Copy(payload)));
    case AssetKind::BundleManifest: {
      auto records = BundleManifest::Decode(payload);
      if (!records) return Decoded::Fail(records.Error());
      return std::unique_ptr<Asset>(std::make_unique<BundleManifest>(std::move(records).Value()));
    }
  }
  // Reached when the kind matches no case above, for example a number from the table that names no
  // kind.
  return Decoded::Fail("unknown kind");
}

}  // namespace engine
