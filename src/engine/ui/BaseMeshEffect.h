// Base of the components that change a graphic's mesh after the graphic built it (gradients, mirroring):
// the graphic on the same node calls ModifyMesh while the effect is enabled.
#pragma once

#include "engine/render/VertexHelper.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public RectComponent {
  KEEL_COMPONENT(BaseMeshEffect, RectComponent)

 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // The graphic on the same node, or null.
  Graphic* GetGraphic() const;

 protected:
  BaseMeshEffect() = default;
  // Switching the effect rebuilds the graphic's mesh.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
