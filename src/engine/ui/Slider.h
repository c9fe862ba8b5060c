// A value between a minimum and a maximum (optionally whole numbers), shown by a fill rect and a handle
// rect anchored along its direction, and set by dragging or pressing along the slider. Changing the
// value raises the value-changed event.
#pragma once

#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class FieldList;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  KEEL_COMPONENT(Slider, Selectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  static void DescribeFields(FieldList& fields);

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);

  float Value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); NaN is refused. Raises the event on a change.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  ValueEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnWake() override;

 private:
  void Set(float value, bool notify);
  float ClampValue(float value) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int Axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool Reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  ValueEvent<float> onValueChanged_;
};

}  // namespace engine
