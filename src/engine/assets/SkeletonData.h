// The data of a skeletal animation (bones, skins, animations) as its runtime reads it.
#pragma once

#include "engine/assets/BytesAsset.h"

namespace engine {

using SkeletonData = BytesAsset<AssetKind::SkeletonData>;

}  // namespace engine
