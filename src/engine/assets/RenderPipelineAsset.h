// A render pipeline's settings (how the renderer draws: resolution scale, shadows, post effects), handed to
// the renderer unchanged. The quality settings choose which one draws.
#pragma once

#include "engine/assets/BytesAsset.h"

namespace engine {

using RenderPipelineAsset = BytesAsset<AssetKind::RenderPipelineAsset>;

}  // namespace engine
