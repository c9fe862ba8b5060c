/*
 * Both layout passes funnel into Fit, which asks LayoutUtility for one size on one axis and writes
 * it to the rect. Enabling joins the canvas update; the mode setters only store a value, so the
 * rect stays as it is until a layout pass calls Fit.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/Fields.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

KEEL_REGISTER_COMPONENT(ContentSizeFitter, "engine.UI.ContentSizeFitter");

void ContentSizeFitter::DescribeFields(FieldList& fields) {
  fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit_)
      .Add("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::OnEnable() {
  Super::OnEnable();
  CanvasUpdate::Track(*this);
}

void ContentSizeFitter::SetLayoutHorizontal() {
  Fit(0, horizontalFit_);
}

void ContentSizeFitter::SetLayoutVertical() {
  Fit(1, verticalFit_);
}

void ContentSizeFitter::Fit(int axis, FitMode mode) {
  // Leaves the size on this axis alone, which is the default for both axes.
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rect = GetRectTransform();
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                              : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                 size);
}

}  // namespace engine
