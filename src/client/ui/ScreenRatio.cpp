/*
 * Works out one scale when the node wakes and writes it to every listed transform that is set;
 * without a screen size they keep theirs.
 */
#include "client/ui/ScreenRatio.h"

#include "client/ui/detail/ScreenSize.h"
#include "engine/Fields.h"
#include "engine/math/Vector3.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ScreenRatio, "ScreenRatio")
KEEL_REGISTER_HOTFIX(ScreenRatio, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ScreenRatio, Hotfix0_OnWake);

ScreenRatio::ScreenRatio() {
  KEEL_HOTFIX_CTOR(ScreenRatio, c_Hotfix0_ctor);
}

void ScreenRatio::DescribeFields(engine::FieldList& fields) {
  fields.Add("IsExtend", &ScreenRatio::IsExtend)
      .Add("list", &ScreenRatio::list)
      .Add("width", &ScreenRatio::width)
      .Add("height", &ScreenRatio::height);
}

void ScreenRatio::OnWake() {
  KEEL_HOTFIX(ScreenRatio, Hotfix0_OnWake);
  const auto screen = screen_size::Of(GetWorld(), "ScreenRatio");
  if (!screen) return;
  // On 2400 x 1080 with height 720, x is 720 * 2400 / 1080 = 1600.
  engine::Vector3 scale{height * screen->width / screen->height, height, 1};
  if (!IsExtend) {
    const float rw = screen->width / width;
    const float rh = screen->height / height;
    // The larger ratio covers both axes: 2400 x 1080 gives 1.875 and 1.5, so 1280 x 720 becomes
    // 2400 x 1350.
    const float r = rw > rh ? rw : rh;
    scale = {r * width, r * height, 1};
  }
  for (const engine::Ref<engine::Transform>& node : list) {
    if (node) node->SetLocalScale(scale);
  }
}
