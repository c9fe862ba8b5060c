#include "engine/assets/AssetStore.h"

namespace engine {

void AssetStore::Destroy(Asset& asset) {
  auto it = owned_.find(&asset);
  if (it == owned_.end()) return;
  asset.Unanchor();
  buried_.push_back(std::move(it->second));
  owned_.erase(it);
}

Asset* AssetStore::FindNamed(AssetKind kind, std::string_view name) const {
  for (const auto& [key, asset] : owned_) {
    if (asset->Kind() == kind && asset->Name() == name) return asset.get();
  }
  return nullptr;
}

void DestroyAsset(Asset& asset) {
  World::Current().Assets().Destroy(asset);
}

}  // namespace engine
