/*
 * Finds the renderer on its own node at wake and writes the configured order to it at each enable.
 * Waking has to come first, since enabling uses the reference stored there; without a renderer,
 * enabling does nothing.
 */
#include "client/ui/RenderLayer.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RenderLayer, "RenderLayer")
KEEL_REGISTER_HOTFIX(RenderLayer, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RenderLayer, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(RenderLayer, Hotfix0_OnEnable);

RenderLayer::RenderLayer() {
  KEEL_HOTFIX_CTOR(RenderLayer, c_Hotfix0_ctor);
}

void RenderLayer::DescribeFields(engine::FieldList& fields) {
  fields.Add("layer", &RenderLayer::layer);
}

void RenderLayer::OnWake() {
  KEEL_HOTFIX(RenderLayer, Hotfix0_OnWake);
  rend = GetNode().GetComponent<engine::Renderer>();
  if (!rend) {
    base::Log::Error("RenderLayer", "{0} has no renderer to order",
                     ExpandTransform::GetPath(&GetTransform()));
  }
}

void RenderLayer::OnEnable() {
  KEEL_HOTFIX(RenderLayer, Hotfix0_OnEnable);
  // Written again at each enable, so it replaces an order set in the meantime.
  if (rend) rend->SetSortingOrder(layer);
}
