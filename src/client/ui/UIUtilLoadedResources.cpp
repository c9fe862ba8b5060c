/*
 * Starts loads of materials, raw images, skeletons and templates for UI nodes and leaves the work
 * to a component that does the loading. Except for templates, each method fetches its target
 * component, asks HolderOf for a UIResCom and hands it the resource path, the target and isAsync.
 * LoadTemplate uses a UIAssetCom on the parent node instead. When the target or the loading
 * component is missing, nothing is loaded and no callback is called here.
 */
#include <utility>

#include "client/resources/UIAssetCom.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/ResourceHolder.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageMaterial);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTextMaterial);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetRawImage);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSkeleton);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSkeletonGraphic);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_LoadTemplate);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix1_LoadTemplate);

using ui_detail::HolderOf;

// The holder gets a null callback, so the caller is not told through this method when the material
// has arrived; SetTextMaterial and SetRawImage do the same.
void UIUtil::SetImageMaterial(engine::Transform* tf, const std::string& material_path,
                              const std::string& path, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageMaterial, tf, material_path, path, isAsync);
  auto* image = GetComponent<engine::Image>(tf, path);
  if (!image) return;
  // HolderOf may give null even though the image was found, so it needs its own test.
  if (UIResCom* holder = HolderOf(*image))
    holder->SetImageMaterialAsync(material_path, image, nullptr, isAsync);
}

void UIUtil::SetTextMaterial(engine::Transform* tf, const std::string& material_path, const std::string& path,
                             bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTextMaterial, tf, material_path, path, isAsync);
  auto* text = GetComponent<engine::Text>(tf, path);
  if (!text) return;
  if (UIResCom* holder = HolderOf(*text)) holder->SetTextMaterialAsync(material_path, text, nullptr, isAsync);
}

void UIUtil::SetRawImage(engine::Transform* tf, const std::string& abPath, const AssetName& assetName,
                         const std::string& path, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetRawImage, tf, abPath, assetName, path, isAsync);
  auto* rawImage = GetComponent<engine::RawImage>(tf, path);
  if (!rawImage) return;
  if (UIResCom* holder = HolderOf(*rawImage))
    holder->SetRawImageAsync(abPath, assetName, rawImage, nullptr, isAsync);
}

engine::SkeletonAnimation* UIUtil::SetSkeleton(engine::Transform* tf, const std::string& res_path,
                                               const AssetName& name, const std::string& path,
                                               DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSkeleton, tf, res_path, name, path, callback, isAsync);
  auto* animation = GetComponent<engine::SkeletonAnimation>(tf, path);
  if (!animation) return nullptr;
  if (UIResCom* holder = HolderOf(*animation))
    holder->SetSkeletonAnimationAsync(res_path, name, animation, std::move(callback), isAsync);
  // Returned whether or not a holder was found and, with isAsync, possibly before the load has
  // ended. A result that is not null means the component exists, not that its skeleton is ready.
  return animation;
}

engine::SkeletonGraphic* UIUtil::SetSkeletonGraphic(engine::Transform* transform, const std::string& res_path,
                                                    const AssetName& name, const std::string& path,
                                                    DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSkeletonGraphic, transform, res_path, name, path, callback, isAsync);
  auto* graphic = GetComponent<engine::SkeletonGraphic>(transform, path);
  // Null tells the caller that no SkeletonGraphic was found; the callback is not called in that
  // case.
  if (!graphic) return nullptr;
  if (UIResCom* holder = HolderOf(*graphic))
    holder->SetSkeletonGraphicAsync(res_path, name, graphic, std::move(callback), isAsync);
  return graphic;
}

void UIUtil::LoadTemplate(const std::string& path, engine::Transform* parent) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_LoadTemplate, path, parent);
  // Goes on to the overload with an empty callback, so this call passes both LoadTemplate hooks.
  LoadTemplate(path, parent, nullptr);
}

void UIUtil::LoadTemplate(const std::string& path, engine::Transform* parent,
                          DelegateResAssetRequest callback) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix1_LoadTemplate, path, parent, callback);
  // The empty path means the parent itself, and true adds a UIAssetCom when it has none, so the
  // first call on a parent can change its components.
  if (auto* loader = GetComponent<UIAssetCom>(parent, {}, true))
    loader->LoadTemplateInTrans(path, parent, std::move(callback), false);
}
