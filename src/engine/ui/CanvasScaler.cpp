/*
 * Works out a scale factor at each canvas update and gives it to the root canvas on the same node.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"

namespace engine {

KEEL_REGISTER_COMPONENT(CanvasScaler, "engine.UI.CanvasScaler");

void CanvasScaler::DescribeFields(FieldList& fields) {
  fields.Add("uiScaleMode", &CanvasScaler::scaleMode_)
      .Add("referenceResolution", &CanvasScaler::referenceResolution_)
      .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Add("scaleFactor", &CanvasScaler::scaleFactor_);
}

void CanvasScaler::OnEnable() {
  Super::OnEnable();
  // Runs at each enabling; Track ignores a component it already has.
  CanvasUpdate::Track(*this);
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  matchWidthOrHeight_ = Clamp01(match);
}

void CanvasScaler::Handle() {
  Canvas* canvas = GetNode().GetComponent<Canvas>();
  // A nested canvas is left with the factor it has.
  if (!canvas || !canvas->IsRootCanvas()) return;
  float factor = scaleFactor_;
  if (scaleMode_ == ScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0 &&
      referenceResolution_.y > 0) {
    const PlatformFacts& facts = GetWorld().App().Facts();
    const float logWidth = std::log2(static_cast<float>(facts.screenWidth) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(facts.screenHeight) / referenceResolution_.y);
    // A 1600 by 600 screen against 800 by 600 has logs 1 and 0; a match of 0.5 gives 2 to the
    // power 0.5, about 1.41.
    factor = std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight_));
  }
  // A screen side of 0 leads to 0 or NaN; skipping it keeps the canvas's last factor and avoids a
  // logged refusal at every pass.
  if (factor > 0 && std::isfinite(factor)) canvas->SetScaleFactor(factor);
}

}  // namespace engine
