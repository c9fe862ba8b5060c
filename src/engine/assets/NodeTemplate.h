// A scene-node template of a bundle: content in the scene file form that builds copies of a node tree. Asset
// references in its fields resolve against the bundles open when a copy is built.
#pragma once

#include <memory>

#include "engine/Template.h"
#include "engine/assets/Asset.h"

namespace engine {

class NodeTemplate : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::Template;
  AssetKind Kind() const override { return kKind; }

  explicit NodeTemplate(std::shared_ptr<const Template> content) : content_(std::move(content)) {}
  const Template& Content() const { return *content_; }
  const std::shared_ptr<const Template>& SharedContent() const { return content_; }

 private:
  std::shared_ptr<const Template> content_;
};

}  // namespace engine
