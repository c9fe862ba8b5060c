// One-call shortcuts on nodes, rect nodes and UI graphics: alpha, children, sorting order, anchored
// position, pivot and scale. A null object is logged and left alone.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "script/HotfixSlot.h"

namespace engine {
class Graphic;
class Node;
class RectTransform;
class Transform;
}  // namespace engine
namespace script {
class Binder;
}

class ShortcutExtensions {
 public:
  static void SetAlpha(engine::Graphic* graphic, float alpha);
  static std::vector<engine::Transform*> GetAllChildren(engine::Transform* transform);
  // Destroys every direct child at the end of the frame.
  static void RemoveAllChildren(engine::Transform* transform);
  static void RemoveAllChildren(engine::Node* sceneNode);
  // A UI node sorts through its canvas (added when missing), any other node through a sorting group (reused
  // when it has one). An empty layer name keeps the layer.
  static void SetSortingOrder(engine::Node* sceneNode, int order, const std::string& layerName);
  static void SetAnchoredPosX(engine::RectTransform* rect, float x);
  static void SetAnchoredPosY(engine::RectTransform* rect, float y);
  // The pivot alone: the rect moves on screen.
  static void SetPivotX(engine::RectTransform* rect, float x);
  static void SetPivotY(engine::RectTransform* rect, float y);
  static void SetScaleX(engine::RectTransform* rect, float value);
  static void SetScaleY(engine::RectTransform* rect, float value);
  static void SetScale(engine::RectTransform* rect, float value);
  // The pivot, with the local position moved so that the rect stays where it is on screen.
  static void SetPivot(engine::RectTransform* rect, engine::Vector2 pivot);

  KEEL_HOTFIX_SLOT(Hotfix0_SetAlpha, void(engine::Graphic*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_GetAllChildren, std::vector<engine::Transform*>(engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveAllChildren, void(engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix1_RemoveAllChildren, void(engine::Node*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSortingOrder, void(engine::Node*, int, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetAnchoredPosX, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetAnchoredPosY, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetPivotX, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetPivotY, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetScaleX, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetScaleY, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetScale, void(engine::RectTransform*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetPivot, void(engine::RectTransform*, engine::Vector2));
};

void RegisterShortcutExtensionsBindings(script::Binder& binder);
