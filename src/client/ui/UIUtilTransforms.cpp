/*
 * Places, scales, sizes and reparents UI nodes, and answers questions about the screen. The
 * methods that take a path look their node up first, and when it is not found they leave the scene
 * as it was. Reparenting finds its destination through NewParent: SetGoParent hands its node's
 * transform to SetParent, which resets the local placement, while SetParentIgnoreTransform leaves
 * out that reset. Screen figures come from the current world's application through one helper.
 */
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/Application.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetUIPosition);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetLocalPosition);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetPosition);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetUIScale);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSizeDelta);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetGoParent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetParent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetParentIgnoreTransform);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetLayoutVertical);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_AdaptiveRatio);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetScreenWidth);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetScreenheight);

using ui_detail::Report;

namespace {

// How a message shows a node that may be missing.
std::string Describe(const engine::Node* node) {
  return node ? node->Name() : std::string("null");
}

std::string Describe(const engine::Transform* transform) {
  // Null must be accepted here, because the reports use this precisely when one of their two
  // pointers is null.
  return transform ? transform->GetNode().Name() : std::string("null");
}

// The rect node at `path`; a missing one adds the method's own line to the fetch's.
engine::RectTransform* FetchRect(engine::Transform* tf, const std::string& path, std::string_view missing) {
  auto* rect = UIUtil::GetComponent<engine::RectTransform>(tf, path);
  // The message is a format whose one placeholder gets no argument here. The other reports follow
  // the same pattern, with one placeholder more than the arguments they pass.
  if (!rect) Report(missing);
  return rect;
}

// The new parent at `path` under `parent`; null (already logged by the lookup) leaves the node alone,
// rather than moving it out of the UI to the top of the scene.
engine::Node* NewParent(engine::Transform& parent, const std::string& path) {
  // Taking the parent by reference puts the null test on the callers, and both make it before they
  // get here.
  engine::Transform* found = UIUtil::FindTransform(&parent, path, true);
  return found ? &found->GetNode() : nullptr;
}

const engine::PlatformFacts& Screen() {
  // The facts are asked for on every call and not stored here, so nothing in this code has to be
  // refreshed when they change.
  return engine::World::Current().App().Facts();
}

}  // namespace

void UIUtil::SetUIPosition(engine::Transform* tf, float tx, float ty, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetUIPosition, tf, tx, ty, path);
  // Depth is forced to 0 here, whereas SetLocalPosition keeps the depth the node already has.
  if (auto* rect = FetchRect(tf, path, "SetUIPosition rtf is null\n{0}")) rect->SetLocalPosition({tx, ty, 0});
}

void UIUtil::SetLocalPosition(engine::Transform* tf, float tx, float ty, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetLocalPosition, tf, tx, ty, path);
  engine::Transform* node = FindTransform(tf, path, true);
  if (!node) {
    Report("SetUIPosition tf is null\n{0}");
    return;
  }
  // Only x and y change; z is read back from the node and written unchanged.
  node->SetLocalPosition({tx, ty, node->LocalPosition().z});
}

void UIUtil::SetPosition(engine::Transform* tf, engine::Transform* target) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetPosition, tf, target);
  if (!tf || !target) {
    Report("SetPosition null  tf:{0}   target:{1}\n{2}", Describe(tf), Describe(target));
    return;
  }
  // Copies Position, not the LocalPosition that the setters above write.
  tf->SetPosition(target->Position());
}

void UIUtil::SetUIScale(engine::Transform* tf, float tx, float ty, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetUIScale, tf, tx, ty, path);
  // The z scale is always written as 1, whatever it was before.
  if (auto* rect = FetchRect(tf, path, "SetUIScale rtf is null\n{0}")) rect->SetLocalScale({tx, ty, 1});
}

void UIUtil::SetSizeDelta(engine::Transform* tf, float width, float height, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSizeDelta, tf, width, height, path);
  if (auto* rect = FetchRect(tf, path, "SetSizeDelta rtf is null\n{0}")) rect->SetSizeDelta({width, height});
}

void UIUtil::SetGoParent(engine::Node* go, engine::Transform* parent, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetGoParent, go, parent, path);
  if (!go || !parent) {
    Report("SceneNode = {0} parent = {1}\n{2}", Describe(go), Describe(parent));
    return;
  }
  // Going through the public method means that its hotfix line applies to this route as well. Its
  // null test repeats the one above, and go must be tested before this line because its transform
  // is taken here.
  SetParent(&go->GetTransform(), parent, path);
}

void UIUtil::SetParent(engine::Transform* transform, engine::Transform* parent, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetParent, transform, parent, path);
  if (!transform || !parent) {
    Report("transform = {0}   parent = {1}\n{2}", Describe(transform), Describe(parent));
    return;
  }
  engine::Node* newParent = NewParent(*parent, path);
  // Stops before the resets below, so a node whose new parent is not found keeps its position and
  // rotation too.
  if (!newParent) return;
  transform->GetNode().SetParent(newParent, true);
  // The resets follow the reparenting because local values are relative to the parent: set
  // earlier, they would refer to the old one. Scale is not reset.
  transform->SetLocalPosition({0, 0, 0});
  transform->SetLocalRotation(engine::Quaternion::Identity());
}

void UIUtil::SetParentIgnoreTransform(engine::Transform* transform, engine::Transform* parent,
                                      const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetParentIgnoreTransform, transform, parent, path);
  if (!transform || !parent) {
    Report("{0} = transform  parent = {1}\n{2}", Describe(transform), Describe(parent));
    return;
  }
  // Position and rotation are not written here, which is the whole difference from SetParent.
  if (engine::Node* newParent = NewParent(*parent, path)) transform->GetNode().SetParent(newParent, true);
}

void UIUtil::SetLayoutVertical(engine::Transform* tf) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetLayoutVertical, tf);
  auto* group = GetComponent<engine::VerticalLayoutGroup>(tf);
  if (!group) return;
  // The inputs are calculated before the layout is applied, so keep these two calls in this order.
  group->CalculateLayoutInputVertical();
  group->SetLayoutVertical();
}

float UIUtil::AdaptiveRatio(float width) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_AdaptiveRatio, width);
  const engine::PlatformFacts& screen = Screen();
  // Both values are divisors below. The 0 returned here means that no ratio could be worked out,
  // so a caller that divides by the result has to test for it.
  if (width == 0 || screen.screenWidth == 0) {
    Report("UIUtil.AdaptiveRatio width = {0} screen = {1} x {2}\n{3}", width, screen.screenWidth,
           screen.screenHeight);
    return 0;
  }
  // The casts keep the division in floating point; as integers, 1080 / 1920 would be 0. On a 1920
  // x 1080 screen a width of 1280 gives 1 x 1080 / 1920 = 0.5625, and a width of 640 gives twice
  // that, 1.125.
  return (1280.0f / width) * static_cast<float>(screen.screenHeight) / static_cast<float>(screen.screenWidth);
}

int UIUtil::GetScreenWidth() {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetScreenWidth);
  return Screen().screenWidth;
}

int UIUtil::GetScreenheight() {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetScreenheight);
  return Screen().screenHeight;
}
