// The kinds of asset a bundle holds; a bundle's table of contents stores each entry's kind as its tag.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The values are stored in bundle files: never renumber them.
enum class AssetKind : std::uint16_t {
  Template = 1,  // a scene-node template, in the scene file form
  Scene = 2,     // a scene, loadable by name while its bundle is open
  Texture = 3,
  Sprite = 4,  // a named rectangle of a texture entry of the same bundle
  Text = 5,
  AudioClip = 6,
  Material = 7,
  Shader = 8,
  ShaderVariantCollection = 9,
  SkeletonData = 10,
  VideoClip = 11,
  BundleManifest = 12,
  RenderPipelineAsset = 13,  // a render pipeline's settings, chosen through the quality settings
};

// "Template", "Sprite", ...: the names bundle descriptions and asset references use.
std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> AssetKindFromName(std::string_view name);
std::optional<AssetKind> AssetKindFromTag(std::uint16_t tag);

}  // namespace engine
