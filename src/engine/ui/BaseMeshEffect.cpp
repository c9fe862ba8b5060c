/*
 * Marks the vertices of the node's graphic dirty when the effect is switched on or off, so the
 * mesh is built anew with or without it.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/Node.h"
#include "engine/ui/Graphic.h"

namespace engine {

KEEL_REGISTER_COMPONENT(BaseMeshEffect, "engine.UI.BaseMeshEffect");

Graphic* BaseMeshEffect::GetGraphic() const {
  return GetNode().GetComponent<Graphic>();
}

void BaseMeshEffect::OnEnable() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace engine
