/*
 * Translates asset kinds to and from names and stored tags by scanning one table, so the three
 * lookups agree on which kinds exist.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// A new enum value needs a row here and a larger array size; without the row its name reads
// "unknown" and its tag is refused.
constexpr std::array<std::pair<AssetKind, std::string_view>, 13> kNames{{
    {AssetKind::Template, "Template"},
    {AssetKind::Scene, "Scene"},
    {AssetKind::Texture, "Texture"},
    {AssetKind::Sprite, "Sprite"},
    {AssetKind::Text, "Text"},
    {AssetKind::AudioClip, "AudioClip"},
    {AssetKind::Material, "Material"},
    {AssetKind::Shader, "Shader"},
    {AssetKind::ShaderVariantCollection, "ShaderVariantCollection"},
    {AssetKind::SkeletonData, "SkeletonData"},
    {AssetKind::VideoClip, "VideoClip"},
    {AssetKind::BundleManifest, "BundleManifest"},
    {AssetKind::RenderPipelineAsset, "RenderPipelineAsset"},
}};

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
  for (const auto& [k, name] : kNames) {
    if (k == kind) return name;
  }
  return "unknown";
}

std::optional<AssetKind> AssetKindFromName(std::string_view name) {
  for (const auto& [kind, n] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

// Compares with the listed kinds instead of casting the tag, so an unlisted number never becomes
// an AssetKind: 4 gives Sprite, 14 gives nullopt.
std::optional<AssetKind> AssetKindFromTag(std::uint16_t tag) {
  for (const auto& [kind, name] : kNames) {
    if (static_cast<std::uint16_t>(kind) == tag) return kind;
  }
  return std::nullopt;
}

}  // namespace engine
