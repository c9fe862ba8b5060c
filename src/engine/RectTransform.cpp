/*
 * Works out a rectangle's size and position on demand from anchors, pivot, anchoredPosition and
 * sizeDelta. No derived value is stored, so a change to the parent or the screen facts shows at
 * the next read. ParentRect is the base for Size and AnchorReference, and it asks a rect parent
 * for its LocalRect, so a read climbs the chain of rect parents.
 */
#include "engine/RectTransform.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

KEEL_REGISTER_COMPONENT(RectTransform, "engine.RectTransform");

namespace {
Vector2 Mul(const Vector2& a, const Vector2& b) {
  return {a.x * b.x, a.y * b.y};
}
}  // namespace

Rect RectTransform::ParentRect() const {
  Node* parent = GetNode().Parent();
  if (RectTransform* rect = parent ? parent->GetRect() : nullptr) return rect->LocalRect();
  const PlatformFacts& facts = GetWorld().App().Facts();
  const float w = static_cast<float>(facts.screenWidth);
  const float h = static_cast<float>(facts.screenHeight);
  // A 1920 by 1080 screen gives x -960 and y -540, with the origin in the middle.
  return Rect{-w / 2, -h / 2, w, h};
}

Vector2 RectTransform::Size() const {
  const Rect parent = ParentRect();
  return sizeDelta_ + Mul(anchorMax_ - anchorMin_, Vector2{parent.width, parent.height});
}

Rect RectTransform::LocalRect() const {
  const Vector2 size = Size();
  return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  // The pivot picks the point between the anchors: with anchors 0 and 1, pivot 0.5 and a parent
  // from -100 to 100, the reference is -100 + 0.5 * 200 = 0.
  const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return Vector2{parent.x, parent.y} + Mul(anchor, Vector2{parent.width, parent.height});
}

Vector3 RectTransform::LocalPosition() const {
  const Vector2 p = AnchorReference() + anchoredPosition_;
  return Vector3{p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(const Vector3& position) {
  anchoredPosition_ = Vector2{position.x, position.y} - AnchorReference();
  localZ_ = position.z;
}

Vector2 RectTransform::OffsetMin() const {
  return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
  return anchoredPosition_ + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetOffsetMin(const Vector2& v) {
  // The opposite corner stays put. With size 100, pivot 0.5 and position 0, moving the minimum
  // from -50 to -30 gives size 80 and position 10, so the maximum is still 50.
  const Vector2 offset = v - OffsetMin();
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Mul(offset, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 offset = v - OffsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Mul(offset, pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Rect r = LocalRect();
  return {TransformPoint(Vector3{r.x, r.y, 0}), TransformPoint(Vector3{r.x, r.y + r.height, 0}),
          TransformPoint(Vector3{r.x + r.width, r.y + r.height, 0}),
          TransformPoint(Vector3{r.x + r.width, r.y, 0})};
}

void RectTransform::AdoptValues(const Transform& plain) {
  CopyLocalValuesFrom(plain);
  // The override turns the position into anchoredPosition_ and localZ_, using this node's parent
  // rectangle.
  SetLocalPosition(plain.LocalPosition());
}

}  // namespace engine
