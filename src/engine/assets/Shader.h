// A shader of a bundle: its name and its source text, which a headless engine only keeps.
#pragma once

#include <string>
#include "engine/assets/Asset.h"

namespace engine {

class Shader : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Shader;
  AssetKind Kind() const override { return kKind; }

  explicit Shader(std::string source) : source_(std::move(source)) {}
  const std::string& Source() const { return source_; }

 private:
  std::string source_;
};

}  // namespace engine
