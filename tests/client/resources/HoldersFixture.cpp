#include "HoldersFixture.h"

#include "engine/bundles/AssetBundle.h"

namespace keel::test {

void HoldersTest::SetUp() {
  bundles.Build(
      "res/ui/bag",
      {{"bag", "Template",
        R"({"roots": [{"name": "Bag", "rect": {}, "children": [{"name": "Icon", "rect": {}}]}]})", ""}});
  bundles.Build("res/atlas/items", {{"items", "Texture", SolidPng(4, 4), ""},
                                    {"sword", "Sprite", "", R"("texture": "items", "rect": [0, 0, 2, 2])"},
                                    {"shield", "Sprite", "", R"("texture": "items", "rect": [2, 0, 2, 2])"},
                                    {"bow", "Sprite", "", R"("texture": "items", "rect": [0, 2, 2, 2])"}});
  bundles.Build("res/text/notes", {{"a", "Text", "first note", ""}, {"b", "Text", "second note", ""}});
  bundles.Build("res/mat/glow", {{"glow", "Material", "{}", ""}});
  bundles.Build("res/tex/avatar", {{"avatar", "Texture", SolidPng(2, 2), ""}});
  bundles.Build("res/skel/hero", {{"hero", "SkeletonData", R"({"bones": []})", ""}});
  bundles.Build("res/skel/broken", {{"broken", "SkeletonData", "", ""}});
  bundles.Build("res/video/intro", {{"intro", "VideoClip", "movie bytes", ""}});
  InitWithManifest();
}

DelegateResAssetRequest HoldersTest::Record() {
  return [this](engine::Ref<engine::Object> asset, std::shared_ptr<ResAssetRequest> request) {
    deliveries.push_back({std::move(asset), std::move(request)});
  };
}

DelegateObject HoldersTest::RecordObject() {
  return [this](engine::Object* asset) { deliveries.push_back({asset, nullptr}); };
}

std::size_t HoldersTest::OpenBundles() const {
  return engine::AssetBundle::GetAllLoadedAssetBundles().size();
}

}  // namespace keel::test
