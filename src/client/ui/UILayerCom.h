// Keeps the renderers and canvases of its subtree sorted just above a root canvas, following that
// canvas's order each frame (or only at its first frame without EnableUpdate).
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

class UILayerCom : public engine::Component {
  KEEL_COMPONENT(UILayerCom, engine::Component)

 public:
  UILayerCom();
  static void DescribeFields(engine::FieldList& fields);

  // Collects the subtree's items and their current orders, each time it is called.
  void InitLayer();
  // When the root canvas's order changed since the last time: each item takes the root's sorting layer
  // and order add_layer + its collected order + the root's order.
  void UpdateLayer(int add_layer);

  engine::Ref<engine::Canvas> RootCanvas;
  bool EnableUpdate = true;
  int _lastSortLayer = 0;
  std::vector<int> renderer_list_layer;
  std::vector<engine::Ref<engine::Renderer>> renderer_list;
  std::vector<int> canvas_list_layer;
  std::vector<engine::Ref<engine::Canvas>> canvas_list;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UILayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UILayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(UILayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(UILayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_InitLayer, void(UILayerCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateLayer, void(UILayerCom*, int));

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterUILayerComBindings(script::Binder& binder);
