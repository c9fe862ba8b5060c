/*
 * Puts sprites on images and sprite renderers, mostly by atlas path and image name. The atlas
 * methods find their target through AtlasTarget, get a resource holder for it from HolderOf and
 * leave the loading to that holder; if the target or the holder is missing they return without
 * calling the callback. SetStart builds on SetAtlasImage to draw a row of stars, while
 * SetImageSprite and SetImageFillAmount change the image directly, with no holder.
 */
#include <utility>
#include <vector>

#include "client/ui/ExpandTransform.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/ResourceHolder.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetAtlasImage);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetAtlasImageAuto);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSpriteRenderer);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetStart);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageSprite);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageFillAmount);

using ui_detail::HolderOf;
using ui_detail::Report;

namespace {

// Placeholders are numbered by argument order, not by place in the text: {0} is the atlas, {1} the
// image name and {2} the node path, as AtlasTarget passes them. The SpriteRenderer text must keep
// the same numbering.
constexpr const char* kNoImage = "设置图集错误, Image 组件不存在  组件路径:{2}  图片：{1}   图集：{0}\n{3}";
constexpr const char* kNoSpriteRenderer =
    "设置Sprite错误, SpriteRenderer 组件不存在  组件路径:{2}  图片：{1}   图集：{0}\n{3}";
constexpr const char* kStarAtlas = "common/icon_v1";

// The component an atlas method fills, taken straight from the node at `path` (no fetch message): a
// missing node or component is told in the atlas methods' own words.
template <class T>
T* AtlasTarget(engine::Transform* trans, const std::string& atlas_path, const std::string& image_name,
               const std::string& path, const char* missingFormat) {
  // The true makes FindTransform report a missing node as well, so that case leaves two messages.
  engine::Transform* node = UIUtil::FindTransform(trans, path, true);
  if (!node) {
    Report("设置图集错误sprite, trans 不存在\n{0}");
    return nullptr;
  }
  T* target = node->GetNode().GetComponent<T>();
  if (!target) Report(missingFormat, atlas_path, image_name, ExpandTransform::GetPath(node));
  return target;
}

}  // namespace

void UIUtil::SetAtlasImage(engine::Transform* trans, const std::string& atlas_path,
                           const std::string& image_name, const std::string& path, DelegateObject callback,
                           bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetAtlasImage, trans, atlas_path, image_name, path, callback, isAsync);
  auto* image = AtlasTarget<engine::Image>(trans, atlas_path, image_name, path, kNoImage);
  if (!image) return;
  if (UIResCom* holder = HolderOf(*image))
    holder->SetImageSpriteAsync(atlas_path, image, image_name, std::move(callback), isAsync);
}

void UIUtil::SetAtlasImageAuto(engine::Transform* trans, const std::string& atlas_path,
                               const std::string& image_name, const std::string& path,
                               DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetAtlasImageAuto, trans, atlas_path, image_name, path, callback,
                     isAsync);
  auto* image = AtlasTarget<engine::Image>(trans, atlas_path, image_name, path, kNoImage);
  if (!image) return;
  UIResCom* holder = HolderOf(*image);
  if (!holder) return;
  // The load may end after this method has returned, so the wrapper holds a Ref and tests it
  // before resizing.
  const engine::Ref<engine::Image> target = image;
  auto sized = [target, callback = std::move(callback)](engine::Object* loaded) {
    // Resizing comes before the callback, so the callback sees the final size. If loaded is null
    // or no Sprite, the size stays as it was but the callback still runs.
    if (target && dynamic_cast<engine::Sprite*>(loaded)) target->SetNativeSize();
    if (callback) callback(loaded);
  };
  holder->SetImageSpriteAsync(atlas_path, image, image_name, std::move(sized), isAsync);
}

void UIUtil::SetSpriteRenderer(engine::Transform* trans, const std::string& atlas_path,
                               const std::string& sprite_name, const std::string& path,
                               DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSpriteRenderer, trans, atlas_path, sprite_name, path, callback,
                     isAsync);
  auto* renderer =
      AtlasTarget<engine::SpriteRenderer>(trans, atlas_path, sprite_name, path, kNoSpriteRenderer);
  if (!renderer) return;
  if (UIResCom* holder = HolderOf(*renderer))
    holder->SetSpriteRendererAsync(atlas_path, renderer, sprite_name, std::move(callback), isAsync);
}

void UIUtil::SetStart(engine::Transform* tf, int light_count, int total_count, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetStart, tf, light_count, total_count, path);
  engine::Transform* row = FindTransform(tf, path, true);
  if (!row) return;
  // The children are collected as Refs before any is changed, and each is tested again when its
  // turn comes.
  std::vector<engine::Ref<engine::Transform>> stars;
  for (std::size_t i = 0; i < row->GetNode().ChildCount(); ++i)
    stars.emplace_back(&row->GetNode().Child(i)->GetTransform());
  for (std::size_t i = 0; i < stars.size(); ++i) {
    engine::Transform* star = stars[i].Get();
    if (!star) continue;
    // The counts are signed, so the index is made signed too; compared as size_t, a total_count of
    // -1 would turn into a huge number and show every star.
    const int index = static_cast<int>(i);
    // With five children, light_count 2 and total_count 3, children 0 and 1 get star_light, child
    // 2 gets star_empty, and 3 and 4 are hidden with their sprite left alone. The empty path makes
    // the star itself the target.
    if (index < total_count)
      SetAtlasImage(star, kStarAtlas, index < light_count ? "star_light" : "star_empty", {}, nullptr, false);
    SetTfActive(star, index < total_count, {});
  }
}

void UIUtil::SetImageSprite(engine::Transform* tf, engine::Ref<engine::Sprite> sprite,
                            const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageSprite, tf, sprite, path);
  if (auto* image = GetComponent<engine::Image>(tf, path)) image->SetSprite(std::move(sprite));
}

void UIUtil::SetImageFillAmount(engine::Transform* tf, float fill, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageFillAmount, tf, fill, path);
  // A missing child is logged twice, by the lookup and by the fetch of the image, as the scripts know it.
  engine::Transform* node = FindTransform(tf, path, true);
  // node is already the child, so no path is passed; passing it again would search below the
  // child.
  if (auto* image = GetComponent<engine::Image>(node)) image->SetFillAmount(fill);
}
