// Owns every asset of one world, as the scene graph owns nodes: everyone else holds Ref handles. A
// destroyed asset reads as null at once; its memory goes at the end of the frame, so a caller that is
// still using it inside the frame is safe.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Asset.h"

namespace engine {

class AssetStore {
 public:
  AssetStore() = default;
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  template <class T>
  Ref<T> Adopt(std::unique_ptr<T> asset) {
    T& held = *asset;
    owned_.emplace(&held, std::move(asset));
    return Ref<T>(held);
  }
  // Ends every handle's view of the asset; nothing for an asset this store does not own.
  void Destroy(Asset& asset);
  // Destroys every asset for which `drop` holds; gives how many. `drop` sees each asset once and must not
  // make or destroy assets.
  std::size_t DestroyWhere(const std::function<bool(const Asset&)>& drop);
  // Frees the assets destroyed since the last call; the world calls it with its deferred destroys.
  void Reclaim() { buried_.clear(); }
  std::size_t Count() const { return owned_.size(); }

 private:
  std::unordered_map<const Asset*, std::unique_ptr<Asset>> owned_;
  std::vector<std::unique_ptr<Asset>> buried_;
};

// Adopts the asset into the current world's store.
template <class T>
Ref<T> AdoptAsset(std::unique_ptr<T> asset);
// Destroys an asset of the current world: every Ref to it reads as null from now on.
void DestroyAsset(Asset& asset);

}  // namespace engine

#include "engine/World.h"

namespace engine {

template <class T>
Ref<T> AdoptAsset(std::unique_ptr<T> asset) {
  return World::Current().Assets().Adopt(std::move(asset));
}

}  // namespace engine
