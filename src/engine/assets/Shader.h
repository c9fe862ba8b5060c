// A shader of a bundle: its name and its source text, which a headless engine only keeps.
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class Shader : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Shader;
  AssetKind Kind() const override { return kKind; }

  // A loaded shader of the current world by its name, or null.
  static Ref<Shader> Find(std::string_view name);

  explicit Shader(std::string source) : source_(std::move(source)) {}
  const std::string& Source() const { return source_; }

 private:
  std::string source_;
};

}  // namespace engine
