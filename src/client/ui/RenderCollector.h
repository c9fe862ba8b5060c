// The renderers and canvases of a template with their saved orders: switched on and off together and
// placed above a layer's canvas, the same way however often it is asked.
#pragma once

#include <vector>

#include "client/ui/RenderData.h"
#include "engine/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
class Node;
}  // namespace engine
namespace script {
class Binder;
}

class RenderCollector : public engine::Component {
  KEEL_COMPONENT(RenderCollector, engine::Component)

 public:
  RenderCollector();
  static void DescribeFields(engine::FieldList& fields);

  void SetRenderEnable(bool isEnable);
  // Each item: the layer canvas's sorting layer, order = sorting_order + the layer's order + its saved
  // order. `root` and `include_inactive` are not used. Nothing (logged) without a manager or layer canvas.
  void AdjustRenderOrderRelative(engine::Node* root, int sorting_layer_index, int sorting_order,
                                 bool include_inactive);

  std::vector<RenderData<engine::MeshRenderer>> meshRenderers;
  std::vector<RenderData<engine::ParticleSystemRenderer>> particleSystemRenderers;
  std::vector<RenderData<engine::Canvas>> canvases;
  std::vector<RenderData<engine::Renderer>> userRenderes;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RenderCollector*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRenderEnable, void(RenderCollector*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_AdjustRenderOrderRelative, void(RenderCollector*, engine::Node*, int, int, bool));
};

void RegisterRenderCollectorBindings(script::Binder& binder);
