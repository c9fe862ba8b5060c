/*
 * Each query passes a small reader for one size to Choose, which scans the components on the
 * rect's node and settles between competing layout elements by priority, then by size.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

template <class Read>
float Choose(const RectTransform& rect, Read read, float fallback) {
  float value = fallback;
  // Starting at the lowest int lets an element with a negative priority still replace the
  // fallback.
  int best = std::numeric_limits<int>::min();
  for (const auto& component : rect.GetNode().Components()) {
    const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
    if (!element || !component->IsActiveAndEnabled()) continue;
    const float v = read(*element);
    // Skipped before its priority counts, so a high-priority element without a value does not hide
    // a lower one that has one.
    if (v < 0) continue;
    const int priority = element->LayoutPriority();
    if (priority > best) {
      best = priority;
      value = v;
    } else if (priority == best) {
      // Equal priorities take the larger value: 30 and 50 at priority 1 beside 80 at priority 0
      // give 50.
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Choose(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  const float preferred = Choose(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.PreferredWidth() : e.PreferredHeight(); },
      0);
  // The two sizes may come from different elements, so a preferred 40 beside a minimum of 60
  // yields 60.
  return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Choose(
      rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(); },
      0);
}

}  // namespace engine
