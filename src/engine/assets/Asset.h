// Base of every asset: an engine object owned by its world's asset store, reached through Ref handles
// that read as null once the asset is destroyed (directly, or with the bundle it was loaded from).
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/assets/AssetKind.h"

namespace engine {

class Asset : public Object {
 public:
  virtual AssetKind Kind() const = 0;

  // Where a bundle asset came from, so serialised references can name it again; empty for assets made
  // at run time.
  const std::string& BundleKey() const { return bundleKey_; }
  void SetOrigin(std::string bundleKey) { bundleKey_ = std::move(bundleKey); }

 private:
  std::string bundleKey_;
};

}  // namespace engine
