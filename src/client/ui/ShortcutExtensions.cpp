/*
 * Static helpers that change one property of a graphic, node or rect. Each checks its object
 * through Present, which logs a null and makes the helper return without effect. The single-axis
 * setters read the whole value, replace one component and write it back, because the engine's
 * setters take whole vectors. SetPivot alone also corrects the position, so that the rect stays
 * where it was.
 */
#include "client/ui/ShortcutExtensions.h"

#include "client/ui/detail/UIUtilReport.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetAlpha);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_GetAllChildren);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_RemoveAllChildren);
// The two overloads of RemoveAllChildren need a slot each; this one belongs to the version that
// takes a node.
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix1_RemoveAllChildren);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetSortingOrder);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetAnchoredPosX);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetAnchoredPosY);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetPivotX);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetPivotY);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetScaleX);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetScaleY);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetScale);
KEEL_REGISTER_HOTFIX(ShortcutExtensions, Hotfix0_SetPivot);

namespace {

// False, logged, for a null object.
bool Present(const void* object, const char* method) {
  // `method` is a plain string that ends up in the log, so renaming a helper means changing the
  // name it passes.
  if (!object) ui_detail::Report("ShortcutExtensions.{0}: the object is null\n{1}", method);
  return object != nullptr;
}

}  // namespace

// Red, green and blue keep their values, and alpha is passed on without clamping.
void ShortcutExtensions::SetAlpha(engine::Graphic* graphic, float alpha) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetAlpha, graphic, alpha);
  if (!Present(graphic, "SetAlpha")) return;
  engine::Color color = graphic->GetColor();
  color.a = alpha;
  graphic->SetColor(color);
}

// Returns the direct children in child order, not deeper descendants; a null transform gives an
// empty list. The pointers do not own the nodes, so they must not be kept beyond the life of the
// children.
std::vector<engine::Transform*> ShortcutExtensions::GetAllChildren(engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_GetAllChildren, transform);
  std::vector<engine::Transform*> children;
  if (!Present(transform, "GetAllChildren")) return children;
  const engine::Node& node = transform->GetNode();
  children.reserve(node.ChildCount());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) children.push_back(&node.Child(i)->GetTransform());
  return children;
}

void ShortcutExtensions::RemoveAllChildren(engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_RemoveAllChildren, transform);
  // The check must come before GetNode, which needs a real transform; the node overload then does
  // the work.
  if (Present(transform, "RemoveAllChildren")) RemoveAllChildren(&transform->GetNode());
}

void ShortcutExtensions::RemoveAllChildren(engine::Node* sceneNode) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix1_RemoveAllChildren, sceneNode);
  if (!Present(sceneNode, "RemoveAllChildren")) return;
  // Counting up relies on Destroy leaving the child list as it is during the loop. If children a,
  // b and c dropped out at once, index 0 would take a, index 1 would take c, and b would remain.
  for (std::size_t i = 0; i < sceneNode->ChildCount(); ++i)
    sceneNode->GetWorld().Destroy(*sceneNode->Child(i));
}

// Picks the component by the kind of node: a Canvas for a rect node, a SortingGroup for others. A
// missing one is added, so the call can change the node's set of components. An empty layerName
// leaves the sorting layer alone.
void ShortcutExtensions::SetSortingOrder(engine::Node* sceneNode, int order, const std::string& layerName) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetSortingOrder, sceneNode, order, layerName);
  if (!Present(sceneNode, "SetSortingOrder")) return;
  if (sceneNode->IsRect()) {
    auto* canvas = sceneNode->GetComponent<engine::Canvas>();
    if (!canvas) canvas = sceneNode->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(order);
    if (!layerName.empty()) canvas->SetSortingLayerName(layerName);
    return;
  }
  auto* group = sceneNode->GetComponent<engine::SortingGroup>();
  if (!group) group = sceneNode->AddComponent<engine::SortingGroup>();
  group->SetSortingOrder(order);
  if (!layerName.empty()) group->SetSortingLayerName(layerName);
}

void ShortcutExtensions::SetAnchoredPosX(engine::RectTransform* rect, float x) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetAnchoredPosX, rect, x);
  // y is read back, so only the horizontal position changes.
  if (Present(rect, "SetAnchoredPosX")) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void ShortcutExtensions::SetAnchoredPosY(engine::RectTransform* rect, float y) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetAnchoredPosY, rect, y);
  if (Present(rect, "SetAnchoredPosY")) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

// Unlike SetPivot, this does not move the position to make up for the new pivot; the same goes for
// SetPivotY.
void ShortcutExtensions::SetPivotX(engine::RectTransform* rect, float x) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetPivotX, rect, x);
  if (Present(rect, "SetPivotX")) rect->SetPivot({x, rect->Pivot().y});
}

void ShortcutExtensions::SetPivotY(engine::RectTransform* rect, float y) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetPivotY, rect, y);
  if (Present(rect, "SetPivotY")) rect->SetPivot({rect->Pivot().x, y});
}

void ShortcutExtensions::SetScaleX(engine::RectTransform* rect, float value) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetScaleX, rect, value);
  if (!Present(rect, "SetScaleX")) return;
  const engine::Vector3 scale = rect->LocalScale();
  rect->SetLocalScale({value, scale.y, scale.z});
}

void ShortcutExtensions::SetScaleY(engine::RectTransform* rect, float value) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetScaleY, rect, value);
  if (!Present(rect, "SetScaleY")) return;
  const engine::Vector3 scale = rect->LocalScale();
  rect->SetLocalScale({scale.x, value, scale.z});
}

void ShortcutExtensions::SetScale(engine::RectTransform* rect, float value) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetScale, rect, value);
  // z is set to 1 whatever it was, whereas SetScaleX and SetScaleY keep it.
  if (Present(rect, "SetScale")) rect->SetLocalScale({value, value, 1});
}

// Moves the pivot while the rect stays in place, by shifting the local position by the distance
// between the old and new pivot points.
void ShortcutExtensions::SetPivot(engine::RectTransform* rect, engine::Vector2 pivot) {
  KEEL_HOTFIX_STATIC(ShortcutExtensions, Hotfix0_SetPivot, rect, pivot);
  if (!Present(rect, "SetPivot")) return;
  // The old pivot has to be read before SetPivot replaces it.
  const engine::Vector2 old = rect->Pivot();
  const engine::Vector2 size = rect->Size();
  const engine::Vector3 scale = rect->LocalScale();
  // With width 100, scale 1, no rotation and a pivot going from x 0.5 to 0, the shift is 100 * 0.5
  // = 50. The position drops by 50, so a rect centred on 0 still spans -50 to 50. Scale and
  // rotation are applied because the position is measured in the parent's space, while size is
  // not.
  const engine::Vector3 shift =
      rect->LocalRotation() *
      engine::Vector3{scale.x * size.x * (old.x - pivot.x), scale.y * size.y * (old.y - pivot.y), 0};
  // Taken before SetPivot, so the final position does not depend on whether that call moves the
  // rect itself.
  const engine::Vector3 position = rect->LocalPosition();
  rect->SetPivot(pivot);
  rect->SetLocalPosition(position - shift);
}
