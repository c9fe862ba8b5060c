// A text asset: the bytes of a text file of a bundle, and the same bytes as text.
#pragma once

#include <string>

#include "base/Bytes.h"
#include "engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Text;
  AssetKind Kind() const override { return kKind; }

  explicit TextAsset(base::Bytes bytes) : bytes_(std::move(bytes)) {}
  const base::Bytes& Bytes() const { return bytes_; }
  std::string Text() const { return base::ToString(bytes_); }

 private:
  base::Bytes bytes_;
};

}  // namespace engine
