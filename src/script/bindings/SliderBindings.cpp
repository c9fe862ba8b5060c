/*
 * Registers Slider with the script binder as engine.UI.Slider on top of Selectable. Range,
 * direction, value and the two rects are properties over C++ accessors, and listeners go through
 * lambdas that reach the event behind OnValueChanged.
 */
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSliderBindings(Binder& binder) {
  using engine::Slider;
  using Direction = Slider::Direction;
  // The value can be reached in its own units through value or as normalizedValue, each with its
  // own setter.
  Class<Slider>(binder, "engine.UI.Slider")
      .Base<engine::Selectable>()
      .Enum<Direction>("Direction", {{"LeftToRight", Direction::LeftToRight},
                                     {"RightToLeft", Direction::RightToLeft},
                                     {"BottomToTop", Direction::BottomToTop},
                                     {"TopToBottom", Direction::TopToBottom}})
      .Property("minValue", &Slider::MinValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers)
      .Property("direction", &Slider::GetDirection, &Slider::SetDirection)
      .Property("value", &Slider::Value, &Slider::SetValue)
      .Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue)
      .Property("fillRect", &Slider::FillRect, &Slider::SetFillRect)
      .Property("handleRect", &Slider::HandleRect, &Slider::SetHandleRect)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("AddValueChangedListener",
              [](Slider& s, std::function<void(float)> f) {
                // Gives the script the listener's id, which RemoveValueChangedListener takes to
                // remove that one listener. The callback is moved because the lambda already has
                // its own copy.
                return s.OnValueChanged().AddListener(std::move(f));
              })
      .Method("RemoveValueChangedListener",
              [](Slider& s, std::uint64_t id) { return s.OnValueChanged().RemoveListener(id); })
      .Method("RemoveAllValueChangedListeners", [](Slider& s) { s.OnValueChanged().RemoveAllListeners(); });
}

}  // namespace script
