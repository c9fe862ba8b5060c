#include "client/ui/UIUtil.h"
#include "engine/ui/Image.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageSprite);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetImageFillAmount);

void UIUtil::SetImageSprite(engine::Transform* tf, engine::Ref<engine::Sprite> sprite,
                            const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageSprite, tf, sprite, path);
  if (auto* image = GetComponent<engine::Image>(tf, path)) image->SetSprite(std::move(sprite));
}

void UIUtil::SetImageFillAmount(engine::Transform* tf, float fill, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetImageFillAmount, tf, fill, path);
  // A missing child is logged twice, by the lookup and by the fetch of the image, as the scripts know it.
  engine::Transform* node = FindTransform(tf, path, true);
  if (auto* image = GetComponent<engine::Image>(node)) image->SetFillAmount(fill);
}
