// Makes the asset of one bundle entry from its payload (the forms are listed in BundleFormat.h).
#pragma once

#include <memory>
#include <string>

#include "base/Bytes.h"
#include "base/Result.h"
#include "engine/assets/Asset.h"
#include "engine/bundles/BundleFormat.h"

namespace engine {

class AssetBundle;

// The new asset, not yet adopted by a store, or why the payload is unusable. A sprite loads its texture
// entry from `bundle`.
base::Result<std::unique_ptr<Asset>> DecodeAsset(AssetBundle& bundle, const BundleEntry& entry,
                                                 base::ByteView payload);

}  // namespace engine
