/*
 * Fits a UI node drawn for a canvas 1280 wide and MakeHeight high to the actual screen, once per
 * wake; with no screen size the scale stays as it was.
 */
#include "client/ui/AdaptiveCom.h"

#include "client/ui/detail/ScreenSize.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(AdaptiveCom, "AdaptiveCom")
KEEL_REGISTER_HOTFIX(AdaptiveCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AdaptiveCom, Hotfix0_OnWake);

namespace {
constexpr float kDesignWidth = 1280;
}

AdaptiveCom::AdaptiveCom() {
  KEEL_HOTFIX_CTOR(AdaptiveCom, c_Hotfix0_ctor);
}

void AdaptiveCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("MakeHeight", &AdaptiveCom::MakeHeight);
}

void AdaptiveCom::OnWake() {
  KEEL_HOTFIX(AdaptiveCom, Hotfix0_OnWake);
  const auto screen = screen_size::Of(GetWorld(), "AdaptiveCom");
  if (!screen) return;
  // With MakeHeight 1560, a 1280 x 1560 screen gives 1, and a 1000 x 2000 one gives 1280 / 1560 x
  // 2, about 1.64.
  const float ratio = kDesignWidth / MakeHeight * screen->height / screen->width;
  engine::RectTransform& rect = GetNode().MakeRect();
  rect.SetLocalScale(rect.LocalScale() * ratio);
}
