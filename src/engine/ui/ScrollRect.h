// Scrolls a content rect inside a viewport rect: dragged, scrolled with a wheel, or set by a normalised
// position; keeps the content inside the viewport (clamped, or elastic with rubber banding) and glides on
// with decaying velocity after a drag. Each late update in which the content or the bounds moved calls the
// value-changed listeners with the normalised position (0, 0: bottom-left, 1, 1: top-right of the content).
#pragma once

#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class FieldList;

class ScrollRect : public RectComponent,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  KEEL_COMPONENT(ScrollRect, RectComponent)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  static void DescribeFields(FieldList& fields);

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The scroll rect's own rect when none is set.
  RectTransform& Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool value) { horizontal_ = value; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool value) { vertical_ = value; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float value) { elasticity_ = value; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool value) { inertia_ = value; }
  // The share of velocity left after one second.
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float value) { decelerationRate_ = value; }
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

  // Units per second of the content's anchored position.
  Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

  ValueEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void UpdateBounds();
  void SetNormalizedPositionOnAxis(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  Vector2 CalculateOffset(Vector2 delta) const;
  bool CursorInViewport(const PointerEventData& eventData, Vector2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Rect viewBounds_;
  Rect contentBounds_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrevData_ = false;
  ValueEvent<Vector2> onValueChanged_;
};

}  // namespace engine
