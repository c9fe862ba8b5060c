// Puts one renderer at a fixed order whenever it is enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class RenderLayer : public engine::Component {
  KEEL_COMPONENT(RenderLayer, engine::Component)

 public:
  RenderLayer();
  // Describes layer alone; rend is looked up at run time.
  static void DescribeFields(engine::FieldList& fields);

  // The sorting order given to the renderer, not a sorting layer; nothing is added to it.
  int layer = 0;
  // Set by OnWake and empty when the node has no renderer, so test it before use.
  engine::Ref<engine::Renderer> rend;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RenderLayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(RenderLayer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(RenderLayer*));

 protected:
  void OnWake() override;
  void OnEnable() override;
};

void RegisterRenderLayerBindings(script::Binder& binder);
