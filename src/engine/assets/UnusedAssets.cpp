/*
 * Finds unused assets by comparing each anchor's reference count with the handles that the store
 * and an open bundle account for.
 */
#include "engine/assets/UnusedAssets.h"

#include <vector>

#include "engine/World.h"
#include "engine/assets/AssetStore.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleRegistry.h"

namespace engine {

std::size_t UnloadUnusedAssets(World& world) {
  const std::vector<Ref<AssetBundle>> bundles = world.Bundles().All();
  return world.Assets().DestroyWhere([&bundles](const Asset& asset) {
    long ownHandles = 1;  // the object's own anchor
    for (const Ref<AssetBundle>& bundle : bundles) {
      if (bundle && bundle->HoldsLoaded(asset)) {
        ++ownHandles;
        break;
      }
    }
    // For an asset listed by an open bundle the limit is 2, so one more handle makes 3 and keeps
    // it.
    return asset.Anchor().use_count() <= ownHandles;
  });
}

}  // namespace engine
