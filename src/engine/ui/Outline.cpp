/*
 * Setters store a value and mark the graphic's vertices dirty; ModifyMesh later takes the mesh as
 * a triangle stream, builds the enlarged stream and puts it back in place of the old one.
 */
#include "engine/ui/Outline.h"

#include <vector>

#include "engine/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Outline, "engine.UI.Outline");

void Outline::DescribeFields(FieldList& fields) {
  fields.Add("effectColor", &Outline::effectColor_)
      .Add("effectDistance", &Outline::effectDistance_)
      .Add("useGraphicAlpha", &Outline::useGraphicAlpha_);
}

void Outline::SetEffectColor(const Color& color) {
  effectColor_ = color;
  Changed();
}

void Outline::SetEffectDistance(const Vector2& distance) {
  effectDistance_ = distance;
  Changed();
}

void Outline::SetUseGraphicAlpha(bool value) {
  useGraphicAlpha_ = value;
  Changed();
}

void Outline::Changed() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex> original;
  vh.GetUIVertexStream(original);
  if (original.empty()) return;
  const Color32 tint = effectColor_;
  const Vector2 d = effectDistance_;
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  std::vector<UIVertex> stream;
  // Room for four copies and the original: 6 vertices become 30.
  stream.reserve(original.size() * 5);
  for (const Vector2& offset : offsets) {
    // Taken by value, so the original stays unshifted for the next offset and for the final
    // append.
    for (UIVertex v : original) {
      v.position.x += offset.x;
      v.position.y += offset.y;
      const std::uint8_t alpha = v.color.a;
      v.color = tint;
      // The product is computed as int, so it cannot overflow a byte: tint alpha 128 and vertex
      // alpha 128 give 64.
      if (useGraphicAlpha_) v.color.a = static_cast<std::uint8_t>(tint.a * alpha / 255);
      stream.push_back(v);
    }
  }
  // Triangles later in the stream draw over earlier ones, so the original goes last.
  stream.insert(stream.end(), original.begin(), original.end());
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

}  // namespace engine
