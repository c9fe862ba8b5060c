/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle rect. Pointer
 * input goes through UpdateDrag, which turns the screen point into a share of the track, then
 * through SetNormalizedValue to Set, where clamping, redraw and event happen in that order.
 * Setters that change the range or rounding pass the current value through Set again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/math/Scalar.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Slider, "engine.UI.Slider");

void Slider::DescribeFields(FieldList& fields) {
  fields.Add("minValue", &Slider::minValue_)
      .Add("maxValue", &Slider::maxValue_)
      .Add("wholeNumbers", &Slider::wholeNumbers_)
      .Add("value", &Slider::value_)
      .Add("direction", &Slider::direction_)
      .Add("fillRect", &Slider::fillRect_)
      .Add("handleRect", &Slider::handleRect_);
}

void Slider::OnWake() {
  Super::OnWake();
  // Values read from a file skip the setter.
  value_ = ClampValue(std::isnan(value_) ? minValue_ : value_);
  // Called directly instead of through Set, so waking raises no event.
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  // Set returns early when the value still fits, yet its share of the range has changed: 5 in 0 to
  // 10 sits at 0.5, but in 4 to 10 at about 0.17.
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

// Accepts a minimum above the maximum, as std::clamp needs its bounds in order. NaN would pass
// through, so callers filter it first.
float Slider::ClampValue(float value) const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float clamped = std::clamp(value, lo, hi);
  if (wholeNumbers_) clamped = std::round(clamped);
  return clamped;
}

// An empty range gives 0 instead of a division by zero. A reversed range works too: 2.5 between 10
// and 0 gives 0.75.
float Slider::NormalizedValue() const {
  if (std::abs(maxValue_ - minValue_) < 1e-12f) return 0;
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float value) {
  SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(value));
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  const float next = ClampValue(value);
  // Compared after clamping, so dragging on beyond an end raises no further events.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_, "Slider", GetNode().Name());
}

// Only anchors along the slider's axis change. At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when
// reversed, and both handle anchors meet at 0.25 or 0.75.
void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float t = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 lo = fill->AnchorMin();
    Vector2 hi = fill->AnchorMax();
    (axis == 0 ? lo.x : lo.y) = Reversed() ? 1 - t : 0;
    (axis == 0 ? hi.x : hi.y) = Reversed() ? 1 : t;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vector2 lo = handle->AnchorMin();
    Vector2 hi = handle->AnchorMax();
    (axis == 0 ? lo.x : lo.y) = (axis == 0 ? hi.x : hi.y) = Reversed() ? 1 - t : t;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The track is the parent of the fill rect, or of the handle, or the slider itself.
  const RectTransform* track = &GetRectTransform();
  for (RectTransform* part : {fillRect_.Get(), handleRect_.Get()}) {
    if (part && part->GetNode().Parent() && part->GetNode().Parent()->GetRect()) {
      track = part->GetNode().Parent()->GetRect();
      break;
    }
  }
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                eventData.pressEventCamera, local)) {
    return;
  }
  const Rect r = track->LocalRect();
  const int axis = Axis();
  const float length = axis == 0 ? r.width : r.height;
  if (length <= 0) return;
  // Subtracting the rect's origin makes the result independent of the pivot: in a track 200 wide
  // starting at -100, a local x of -50 gives 0.25.
  const float t = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / length);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button == 0 && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
  // The press has already moved the value, so the drag should follow without a dead zone.
  eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button == 0 && IsActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine
