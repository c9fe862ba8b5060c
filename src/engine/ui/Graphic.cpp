#include "engine/ui/Graphic.h"

#include "engine/Fields.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Graphic, "engine.UI.Graphic");

void Graphic::DescribeFields(FieldList& fields) {
  fields.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SizeRectTo(Vector2 size) {
  RectTransform& rect = GetRectTransform();
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace engine
