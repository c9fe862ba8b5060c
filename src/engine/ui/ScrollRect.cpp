/*
 * Moves a content rect under a viewport rect. Pointer and wheel events turn into a wanted anchored
 * position, CalculateOffset tells how far that would leave a gap at the viewport's edge, and
 * SetContentAnchoredPosition applies the result on the enabled axes. OnLateUpdate then springs
 * back or glides, measures the drag's velocity and reports changes to the listeners. Both bounds
 * are kept in the viewport's local space and go stale when a rect moves, so UpdateBounds has to
 * run before anything that reads them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(ScrollRect, "engine.UI.ScrollRect");

namespace {

// Overlaps smaller than this count as none, so rounding in the corner transforms does not set off
// a correction.
constexpr float kOffsetTolerance = 0.001f;

// How far content dragged `overStretching` past its bound shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  // Also keeps the division below from meeting a zero size. For a view of 100, a stretch of 100
  // shows as about 35.5, and no stretch shows as much as 100.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, as time-based smoothing is usually done.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side. The result then lands on the
  // target with zero velocity, so the spring never swings past it.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = dt > 0 ? (result - target) / dt : 0;
  }
  return result;
}

// Returns a reference so that callers can loop over the axes and assign through it; 0 is x,
// anything else y.
float& On(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float On(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

// Only settings are listed; velocity, drag state and bounds are not.
void ScrollRect::DescribeFields(FieldList& fields) {
  fields.Add("content", &ScrollRect::content_)
      .Add("viewport", &ScrollRect::viewport_)
      .Add("horizontal", &ScrollRect::horizontal_)
      .Add("vertical", &ScrollRect::vertical_)
      .Add("movementType", &ScrollRect::movementType_)
      .Add("elasticity", &ScrollRect::elasticity_)
      .Add("inertia", &ScrollRect::inertia_)
      .Add("decelerationRate", &ScrollRect::decelerationRate_)
      .Add("scrollSensitivity", &ScrollRect::scrollSensitivity_);
}

RectTransform& ScrollRect::Viewport() const {
  return viewport_ ? *viewport_ : GetRectTransform();
}

void ScrollRect::OnEnable() {
  Super::OnEnable();
  CanvasUpdate::Track(*this);
}

// Without this reset, a rect disabled in mid-drag would still count as dragged when enabled again,
// and an old glide would go on.
void ScrollRect::OnDisable() {
  Super::OnDisable();
  dragging_ = false;
  velocity_ = {};
}

// Takes the box around the content's four corners after bringing them into the viewport's space,
// so a rotated or scaled content is measured by the area it covers there.
void ScrollRect::UpdateBounds() {
  RectTransform& view = Viewport();
  viewBounds_ = view.LocalRect();
  if (!content_) {
    contentBounds_ = Rect{};
    return;
  }
  Vector2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Vector2 hi{-lo.x, -lo.y};
  for (const Vector3& corner : content_->WorldCorners()) {
    const Vector3 p = view.InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, grown around its pivot.
  Rect bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  // With a view 100 wide, content 60 wide and pivot 0.5, the left edge moves out by 20 and the
  // width becomes 100. A vertical pivot of 1 keeps the top edge in place and grows the box
  // downwards.
  const Vector2 pivot = content_->Pivot();
  if (bounds.width < viewBounds_.width) {
    bounds.x -= (viewBounds_.width - bounds.width) * pivot.x;
    bounds.width = viewBounds_.width;
  }
  if (bounds.height < viewBounds_.height) {
    bounds.y -= (viewBounds_.height - bounds.height) * pivot.y;
    bounds.height = viewBounds_.height;
  }
  contentBounds_ = bounds;
}

// Returns the correction that closes a gap between content and view edge once the content has
// moved by delta; zero means no gap. For a view from 0 to 100, content from 20 to 220 gives -20,
// and content from -150 to 50 gives 50. Since UpdateBounds makes the content at least view-sized,
// the two edges of an axis do not both show a gap. A disabled axis gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  if (horizontal_) {
    const float minOffset = viewBounds_.XMin() - (contentBounds_.XMin() + delta.x);
    const float maxOffset = viewBounds_.XMax() - (contentBounds_.XMax() + delta.x);
    if (minOffset < -kOffsetTolerance) {
      offset.x = minOffset;
    } else if (maxOffset > kOffsetTolerance) {
      offset.x = maxOffset;
    }
  }
  if (vertical_) {
    const float minOffset = viewBounds_.YMin() - (contentBounds_.YMin() + delta.y);
    const float maxOffset = viewBounds_.YMax() - (contentBounds_.YMax() + delta.y);
    if (maxOffset > kOffsetTolerance) {
      offset.y = maxOffset;
    } else if (minOffset < -kOffsetTolerance) {
      offset.y = minOffset;
    }
  }
  return offset;
}

// The share of the hidden length that lies before the view's lower edge: a view from 0 to 100 over
// content from -50 to 250 hides 200, so the result is 50 / 200 = 0.25. It is not clamped, and
// content pulled past its bound gives values below 0 or above 1. With nothing hidden there is no
// share to compute, so it is 0 or 1.
Vector2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentMin = axis == 0 ? contentBounds_.XMin() : contentBounds_.YMin();
    const float viewMin = axis == 0 ? viewBounds_.XMin() : viewBounds_.YMin();
    const float hidden = On(contentBounds_.Size(), axis) - On(viewBounds_.Size(), axis);
    On(result, axis) = hidden <= 0 ? (viewMin > contentMin ? 1.0f : 0.0f) : (viewMin - contentMin) / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedPositionOnAxis(position.x, 0);
  SetNormalizedPositionOnAxis(position.y, 1);
}

// The inverse of NormalizedPosition for one axis, working even on an axis that is disabled for
// dragging. With 200 hidden, the view starting at 0 and the content at -50, a value of 0.5 wants
// the content at -100, so the anchored position drops by 50. The value is not clamped.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  if (!content_) return;
  UpdateBounds();
  const float hidden = On(contentBounds_.Size(), axis) - On(viewBounds_.Size(), axis);
  const float contentMin = axis == 0 ? contentBounds_.XMin() : contentBounds_.YMin();
  const float viewMin = axis == 0 ? viewBounds_.XMin() : viewBounds_.YMin();
  const float wantedMin = viewMin - value * hidden;
  Vector2 anchored = content_->AnchoredPosition();
  const float moved = On(anchored, axis) + wantedMin - contentMin;
  // Tiny moves are skipped and leave the velocity alone; a real move stops the glide on this axis,
  // which would otherwise carry the content away from the position just set.
  if (std::abs(On(anchored, axis) - moved) > 0.01f) {
    On(anchored, axis) = moved;
    content_->SetAnchoredPosition(anchored);
    velocity_ = axis == 0 ? Vector2{0, velocity_.y} : Vector2{velocity_.x, 0};
    UpdateBounds();
  }
}

// Callers must have checked content_, which is used here without a test. A disabled axis keeps its
// current coordinate, whatever the caller asked for.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 now = content_->AnchoredPosition();
  if (!horizontal_) position.x = now.x;
  if (!vertical_) position.y = now.y;
  if (position != now) {
    content_->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Start and later drag points both come through here, so they share the viewport's local space and
// can be subtracted.
bool ScrollRect::CursorInViewport(const PointerEventData& eventData, Vector2& local) const {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  eventData.pressEventCamera, local);
}

// A press alone stops a running glide, before any drag has begun.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button == 0) velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsActiveAndEnabled() || !content_) return;
  UpdateBounds();
  if (!CursorInViewport(eventData, pointerStartLocalCursor_)) return;
  contentStartPosition_ = content_->AnchoredPosition();
  // Set only once both start points are recorded, since OnDrag measures from them.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != 0 || !IsActiveAndEnabled() || !content_) return;
  Vector2 cursor;
  if (!CursorInViewport(eventData, cursor)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so corrections at the edges do
  // not add up and the content meets the cursor again when it returns.
  Vector2 position = contentStartPosition_ + (cursor - pointerStartLocalCursor_);
  const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
  position = position + offset;
  // The offset has put the content exactly on its bound; this lets part of the stretch back in.
  // Pulled 20 too far in a view of 100, the content shows about 9.9 past the bound.
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept, and OnLateUpdate glides on with it.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button == 0) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content_) return;
  UpdateBounds();
  // Wheel deltas count down as positive; the UI's y axis points up.
  Vector2 delta{eventData.scrollDelta.x, -eventData.scrollDelta.y};
  // With one axis enabled, the stronger wheel direction drives it: a delta of (5, 2) scrolls a
  // vertical-only rect by 5.
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content_->AnchoredPosition() + delta * scrollSensitivity_;
  // Only clamped content is held at once; elastic content may overshoot here and is sprung back by
  // OnLateUpdate.
  if (movementType_ == MovementType::Clamped)
    position = position + CalculateOffset(position - content_->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnLateUpdate() {
  if (!content_) return;
  UpdateBounds();
  const float dt = static_cast<float>(GetWorld().GetTime().unscaledDeltaTime);
  // With no further move, this is how far the content is out of bounds already.
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 position = content_->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = On(velocity_, axis);
      if (movementType_ == MovementType::Elastic && On(offset, axis) != 0) {
        const float now = On(position, axis);
        // The spring takes elasticity_ as its smoothing time and updates velocity_ through the
        // reference, so a glide that runs past the edge flows into the pull back.
        On(position, axis) = SmoothDamp(now, now + On(offset, axis), speed, elasticity_, dt);
        if (std::abs(speed) < 1) speed = 0;
      } else if (inertia_) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, half a
        // second leaves about 0.37 of the speed and two halves leave 0.135.
        speed *= std::pow(decelerationRate_, dt);
        if (std::abs(speed) < 1) speed = 0;
        On(position, axis) += speed * dt;
      } else {
        speed = 0;
      }
    }
    if (movementType_ == MovementType::Clamped)
      position = position + CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  // Blends towards the speed since the last update, by a fifth at a dt of 0.02, which smooths
  // uneven pointer input. Holding still before release lets the velocity fade, so no glide
  // follows. prevPosition_ must still hold the last update's value, hence the order with the block
  // below.
  if (dragging_ && inertia_ && dt > 0) {
    const Vector2 newVelocity = (content_->AnchoredPosition() - prevPosition_) * (1 / dt);
    velocity_ = velocity_ + (newVelocity - velocity_) * std::min(1.0f, dt * 10);
  }
  // The first update only records a baseline and calls no listener.
  if (!hasPrevData_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content_->AnchoredPosition() != prevPosition_) {
    if (hasPrevData_) onValueChanged_.Invoke(NormalizedPosition(), "ScrollRect", GetNode().Name());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content_->AnchoredPosition();
    hasPrevData_ = true;
  }
}

}  // namespace engine
