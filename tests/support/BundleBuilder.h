// Builds real bundles for tests with keel-tool: each bundle is written as a folder (its description and
// asset files) under a scratch folder and built by "keel-tool bundle build" into a root folder, as the
// client finds them (root/<key>.res). "keel-tool bundle manifest" builds the manifest of a root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keel::test {

struct BundleAssetSpec {
  std::string name;
  std::string type;     // "Template", "Texture", "Sprite", ...
  std::string content;  // the asset file; none for sprites
  std::string extra;    // further members of the description, as JSON: "\"length\": 1.5"
};

// A solid-colour PNG of that size, for Texture assets.
std::string SolidPng(std::uint32_t width, std::uint32_t height, std::uint32_t rgba = 0xff0000ff);

class BundleBuilder {
 public:
  // Bundles go below `root`; `scratch` holds their sources.
  BundleBuilder(std::filesystem::path scratch, std::filesystem::path root);

  // The built file, root/<key>.res; fails the test when the tool fails.
  std::filesystem::path Build(std::string_view key, const std::vector<BundleAssetSpec>& assets);
  // The manifest bundle root/<key>.res of every bundle below the root.
  std::filesystem::path Manifest(std::string_view key = "res/resinfo");
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path scratch_;
  std::filesystem::path root_;
  int built_ = 0;
};

}  // namespace keel::test
