/*
 * Empties the mesh whenever it is populated, leaving no vertices to draw.
 */
#include "client/ui/NonDrawingGraphic.h"

namespace EngineExt {

KEEL_REGISTER_COMPONENT(NonDrawingGraphic, "EngineExt.NonDrawingGraphic")

void NonDrawingGraphic::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
}

}  // namespace EngineExt
