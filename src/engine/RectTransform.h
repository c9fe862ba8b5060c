// The UI transform of a rect node: a rectangle placed by anchors in its parent's rectangle. A rect node
// whose parent is not a rect node is placed in the screen rectangle, centred on its parent's origin.
#pragma once

#include <array>

#include "engine/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
  KEEL_COMPONENT(RectTransform, Transform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  const Vector2& AnchorMin() const { return anchorMin_; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  const Vector2& Pivot() const { return pivot_; }
  const Vector2& AnchoredPosition() const { return anchoredPosition_; }
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
  void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
  // Keeps anchoredPosition and sizeDelta, so the rectangle moves around the pivot point.
  void SetPivot(const Vector2& v) { pivot_ = v; }
  void SetAnchoredPosition(const Vector2& v) { anchoredPosition_ = v; }
  void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }

  // sizeDelta + (anchorMax - anchorMin) * parent size.
  Vector2 Size() const;
  // The rectangle in the node's own space: its origin is -pivot * size.
  Rect LocalRect() const;
  // Lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> WorldCorners() const;

  // The local position follows from the anchor reference point in the parent plus anchoredPosition.
  Vector3 LocalPosition() const override;
  void SetLocalPosition(const Vector3& position) override;

  // The parent rectangle this rect is placed in, in the parent's space.
  Rect ParentRect() const;

 private:
  friend class Node;
  void AdoptValues(const Transform& plain);
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
  float localZ_ = 0;
};

}  // namespace engine
