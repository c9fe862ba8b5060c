/*
 * Supplies the shared set-up of the holder tests. The bundles are built on first use, and each
 * test then gets its own copy in its package folder before the manifest is loaded. The recorders
 * append each callback to one list, which the tests wait on and inspect.
 */
#include "HoldersFixture.h"

#include <filesystem>

#include "BundleBuilder.h"
#include "TempDir.h"
#include "engine/bundles/AssetBundle.h"

namespace keel::test {

namespace {

// The bundles every holder test reads, built once per run: each keel-tool run costs seconds under the
// sanitizers. Each test copies them into its own package folder.
class BuiltBundles {
 public:
  BuiltBundles() {
    BundleBuilder builder(scratch_.Path(), root_.Path());
    builder.Build(
        "res/ui/bag",
        {{"bag", "Template",
          R"({"roots": [{"name": "Bag", "rect": {}, "children": [{"name": "Icon", "rect": {}}]}]})", ""}});
    // The 4 by 4 texture carries three 2 by 2 sprites that don't overlap, for example "shield"
    // from x = 2, y = 0.
    builder.Build("res/atlas/items", {{"items", "Texture", SolidPng(4, 4), ""},
                                      {"sword", "Sprite", "", R"("texture": "items", "rect": [0, 0, 2, 2])"},
                                      {"shield", "Sprite", "", R"("texture": "items", "rect": [2, 0, 2, 2])"},
                                      {"bow", "Sprite", "", R"("texture": "items", "rect": [0, 2, 2, 2])"}});
    builder.Build("common/icon_v1",
                  {{"icons", "Texture", SolidPng(4, 2), ""},
                   {"star_light", "Sprite", "", R"("texture": "icons", "rect": [0, 0, 2, 2])"},
                   {"star_empty", "Sprite", "", R"("texture": "icons", "rect": [2, 0, 2, 2])"}});
    builder.Build("res/text/notes", {{"a", "Text", "first note", ""}, {"b", "Text", "second note", ""}});
    builder.Build("res/mat/glow", {{"glow", "Material", "{}", ""}});
    builder.Build("res/tex/avatar", {{"avatar", "Texture", SolidPng(2, 2), ""}});
    builder.Build("res/skel/hero", {{"hero", "SkeletonData", R"({"bones": []})", ""}});
    // Skeleton data with no content at all, next to the valid "hero".
    builder.Build("res/skel/broken", {{"broken", "SkeletonData", "", ""}});
    builder.Build("res/video/intro", {{"intro", "VideoClip", "movie bytes", ""}});
  }

  void CopyTo(const std::filesystem::path& package) const {
    std::filesystem::copy(root_.Path(), package, std::filesystem::copy_options::recursive);
  }

 private:
  // Both folders are members, so they exist before the constructor body builds into them and live
  // as long as the static object that is copied from.
  TempDir scratch_;
  TempDir root_;
};

}  // namespace

void HoldersTest::SetUp() {
  // A function-local static is built on the first call and kept for the rest of the run. The copy
  // must come before InitWithManifest, which needs the files in place.
  static const BuiltBundles built;
  built.CopyTo(package.Path());
  InitWithManifest();
}

DelegateResAssetRequest HoldersTest::Record() {
  // The lambda keeps a pointer to the fixture, so a callback must not arrive after the test object
  // is gone.
  return [this](engine::Ref<engine::Object> asset, std::shared_ptr<ResAssetRequest> request) {
    deliveries.push_back({std::move(asset), std::move(request)});
  };
}

DelegateObject HoldersTest::RecordObject() {
  // This kind of callback carries no request, so the entry's request stays null.
  return [this](engine::Object* asset) { deliveries.push_back({asset, nullptr}); };
}

std::size_t HoldersTest::OpenBundles() const {
  // Counts every bundle the engine has open, whoever opened it.
  return engine::AssetBundle::GetAllLoadedAssetBundles().size();
}

}  // namespace keel::test
