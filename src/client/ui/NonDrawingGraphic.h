// An invisible hit area: a graphic that takes the pointer and draws nothing.
#pragma once

#include "engine/ui/Graphic.h"

namespace script {
class Binder;
}

namespace EngineExt {

class NonDrawingGraphic : public engine::Graphic {
  KEEL_COMPONENT(NonDrawingGraphic, engine::Graphic)

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace EngineExt

void RegisterNonDrawingGraphicBindings(script::Binder& binder);
