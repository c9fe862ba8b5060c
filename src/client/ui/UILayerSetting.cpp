/*
 * Gives a canvas its own sorting layer and order. OnWake finds the canvas and sets the override
 * and the layer name; OnEnable and OnDisable then change only the order. A missing canvas is
 * logged in OnWake, and the other two skip their work quietly.
 */
#include "client/ui/UILayerSetting.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UILayerSetting, "UILayerSetting")
KEEL_REGISTER_HOTFIX(UILayerSetting, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UILayerSetting, Hotfix0_get_sortingOrder);
KEEL_REGISTER_HOTFIX(UILayerSetting, Hotfix0_set_sortingOrder);
KEEL_REGISTER_HOTFIX(UILayerSetting, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UILayerSetting, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(UILayerSetting, Hotfix0_OnDisable);

UILayerSetting::UILayerSetting() {
  KEEL_HOTFIX_CTOR(UILayerSetting, c_Hotfix0_ctor);
}

void UILayerSetting::DescribeFields(engine::FieldList& fields) {
  // _sortingOrder is not listed here: it is the run-time part of the order and starts at 0.
  fields.Add("canvas", &UILayerSetting::canvas)
      .Add("sortingLayerName", &UILayerSetting::sortingLayerName)
      .Add("fixSortingOrder", &UILayerSetting::fixSortingOrder);
}

int UILayerSetting::sortingOrder() const {
  KEEL_HOTFIX(UILayerSetting, Hotfix0_get_sortingOrder);
  // A fixed 100 with a dynamic 5 gives 105.
  return fixSortingOrder + _sortingOrder;
}

void UILayerSetting::set_sortingOrder(int value) {
  KEEL_HOTFIX(UILayerSetting, Hotfix0_set_sortingOrder, value);
  _sortingOrder = value;
}

void UILayerSetting::OnWake() {
  KEEL_HOTFIX(UILayerSetting, Hotfix0_OnWake);
  // A canvas that is already set wins; the one on this node is only the fallback.
  if (!canvas) canvas = GetNode().GetComponent<engine::Canvas>();
  if (!canvas) {
    base::Log::Error("UILayerSetting", "{0} has no engine.UI.Canvas\n{1}",
                     ExpandTransform::GetPath(&GetTransform()), Util::GetTraceback());
    return;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(sortingLayerName);
}

void UILayerSetting::OnEnable() {
  KEEL_HOTFIX(UILayerSetting, Hotfix0_OnEnable);
  // Goes through the getter, so the fixed part and the getter's hotfix hook both count.
  if (canvas) canvas->SetSortingOrder(sortingOrder());
}

void UILayerSetting::OnDisable() {
  KEEL_HOTFIX(UILayerSetting, Hotfix0_OnDisable);
  if (canvas) canvas->SetSortingOrder(0);
}
