// Base of the UI components that draw: a colour that tints what they show, and whether pointer
// raycasts may hit them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Graphic : public RectComponent {
  KEEL_COMPONENT(Graphic, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

 protected:
  Graphic() = default;
  // Gives the rectangle this size and keeps its anchors, so a stretched rect stays stretched but
  // takes this size in the parent it has now.
  void SizeRectTo(Vector2 size);

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
