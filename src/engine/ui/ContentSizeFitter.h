// Sizes its own rect to the minimum or preferred size its node's layout elements ask for (a text's
// preferred height, a layout group's totals), per axis; the anchors stay.
#pragma once

#include "engine/ui/ILayoutController.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class ContentSizeFitter : public RectComponent, public ILayoutController {
  KEEL_COMPONENT(ContentSizeFitter, RectComponent)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  static void DescribeFields(FieldList& fields);

  FitMode HorizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode) { horizontalFit_ = mode; }
  FitMode VerticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void OnEnable() override;

 private:
  void Fit(int axis, FitMode mode);

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
