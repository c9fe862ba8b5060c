// Unloading the assets that nothing uses: an asset is unused when no handle refers to it but its own
// store's and, for an asset loaded from a bundle that is still open, that bundle's list of loaded assets
// (loading the entry again then makes a new object). Components, sprites, cache entries and scripts
// hold assets through handles, so whatever they show or keep stays.
#pragma once

#include <cstddef>

namespace engine {

class World;

// Destroys every unused asset of the world; gives how many went.
std::size_t UnloadUnusedAssets(World& world);

}  // namespace engine
