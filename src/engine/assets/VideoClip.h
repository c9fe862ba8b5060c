// A movie of a bundle: the container bytes handed to the video layer unchanged.
#pragma once

#include "engine/assets/BytesAsset.h"

namespace engine {

using VideoClip = BytesAsset<AssetKind::VideoClip>;

}  // namespace engine
