/*
 * Destroying moves an asset from the owned map to the buried list, which holds its memory until
 * Reclaim.
 */
#include "engine/assets/AssetStore.h"

#include <vector>

namespace engine {

void AssetStore::Destroy(Asset& asset) {
  auto it = owned_.find(&asset);
  if (it == owned_.end()) return;
  asset.Unanchor();
  buried_.push_back(std::move(it->second));
  owned_.erase(it);
}

std::size_t AssetStore::DestroyWhere(const std::function<bool(const Asset&)>& drop) {
  std::vector<Asset*> dropped;
  for (const auto& [key, asset] : owned_) {
    if (drop(*asset)) dropped.push_back(asset.get());
  }
  // Destroy erases from owned_, which would invalidate the iterator of the loop above, so matches
  // are collected first.
  for (Asset* asset : dropped) Destroy(*asset);
  return dropped.size();
}

void DestroyAsset(Asset& asset) {
  World::Current().Assets().Destroy(asset);
}

}  // namespace engine
