// A mesh effect that draws a text's (or any graphic's) outline: four copies of the mesh shifted by the
// effect distance along both diagonals, in the effect colour, behind the original.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class FieldList;

class Outline : public BaseMeshEffect {
  KEEL_COMPONENT(Outline, BaseMeshEffect)

 public:
  static void DescribeFields(FieldList& fields);

  const Color& EffectColor() const { return effectColor_; }
  void SetEffectColor(const Color& color);
  const Vector2& EffectDistance() const { return effectDistance_; }
  void SetEffectDistance(const Vector2& distance);
  // The copies take the alpha of each vertex times the effect colour's alpha.
  bool UseGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool value);

  void ModifyMesh(VertexHelper& vh) override;

 private:
  void Changed();

  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine
