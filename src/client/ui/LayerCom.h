// Remembers the orders of the renderers and canvases of its subtree once, and offsets them from those
// remembered orders on request (never cumulative).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class LayerCom : public engine::Component {
  KEEL_COMPONENT(LayerCom, engine::Component)

 public:
  LayerCom();
  static void DescribeFields(engine::FieldList& fields);

  // Once per component: later children are never collected.
  void InitLayer();
  // Each collected item: order = add_layer (0 with fixed_layuer) + fixed_add_layuer + its collected order.
  void UpdateLayer(int add_layer);

  bool fixed_layuer = false;
  int fixed_add_layuer = 0;
  bool is_init = false;
  std::vector<int> renderer_list_layer;
  std::vector<engine::Ref<engine::Renderer>> renderer_list;
  std::vector<int> canvas_list_layer;
  std::vector<engine::Ref<engine::Canvas>> canvas_list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_InitLayer, void(LayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateLayer, void(LayerCom*, int));

 protected:
  void OnWake() override;
};

void RegisterLayerComBindings(script::Binder& binder);
