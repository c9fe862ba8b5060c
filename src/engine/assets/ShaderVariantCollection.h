// The shader variants a game compiles ahead of use. Warming up is recorded, so a start-up can be checked for
// it.
#pragma once

#include <string>
#include <vector>
#include "engine/assets/Asset.h"

namespace engine {

class ShaderVariantCollection : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::ShaderVariantCollection;
  AssetKind Kind() const override { return kKind; }

  explicit ShaderVariantCollection(std::vector<std::string> variants) : variants_(std::move(variants)) {}
  const std::vector<std::string>& Variants() const { return variants_; }
  // Compiles every variant ahead of use; here it only counts.
  void WarmUp() { ++warmUps_; }
  bool IsWarmedUp() const { return warmUps_ > 0; }
  int WarmUpCount() const { return warmUps_; }

 private:
  std::vector<std::string> variants_;
  int warmUps_ = 0;
};

}  // namespace engine
