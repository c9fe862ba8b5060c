// An asset that is its bytes, handed to the layer that plays or reads them unchanged: skeleton data for
// the skeletal animation runtime, video clips (movie containers) for the video layer.
#pragma once

#include "base/Bytes.h"
#include "engine/assets/Asset.h"

namespace engine {

template <AssetKind K>
class BytesAsset : public Asset {
 public:
  static constexpr AssetKind kKind = K;
  AssetKind Kind() const override { return kKind; }

  explicit BytesAsset(base::Bytes bytes) : bytes_(std::move(bytes)) {}
  const base::Bytes& Bytes() const { return bytes_; }

 private:
  base::Bytes bytes_;
};

}  // namespace engine
