// Sets its canvas's scale factor: a constant, or from the screen size against a reference resolution,
// matching the width (0), the height (1) or a mix between them (logarithmic, so 0.5 is the geometric mean).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class CanvasScaler : public RectComponent {
  KEEL_COMPONENT(CanvasScaler, RectComponent)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

  static void DescribeFields(FieldList& fields);

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  // Clamped to [0, 1].
  void SetMatchWidthOrHeight(float match);
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }

  // Computes the factor and hands it to the canvas on the node (the canvas update calls this).
  void Handle();

 protected:
  void OnEnable() override;

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800, 600};
  float matchWidthOrHeight_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace engine
