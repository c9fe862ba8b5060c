// A mesh effect that colours a graphic's vertices from bottomColor at its lowest to topColor at its
// highest, by height.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/UIVertex.h"
#include "engine/ui/BaseMeshEffect.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class Gradient : public engine::BaseMeshEffect {
  KEEL_COMPONENT(Gradient, engine::BaseMeshEffect)

 public:
  Gradient();

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Colours vertices [start, end) of the list; on a flat list (every vertex at one height) they all take
  // the bottom colour.
  void ApplyGradient(std::vector<engine::UIVertex>& vertexList, int start, int end);

  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Gradient*));
  KEEL_HOTFIX_SLOT(Hotfix0_ModifyMesh, void(Gradient*, engine::VertexHelper&));
  KEEL_HOTFIX_SLOT(Hotfix0_ApplyGradient, void(Gradient*, std::vector<engine::UIVertex>&, int, int));
};

void RegisterGradientBindings(script::Binder& binder);
