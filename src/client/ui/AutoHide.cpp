/*
 * Counts frame time from each enabling and deactivates the node once hide_time is reached.
 */
#include "client/ui/AutoHide.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(AutoHide, "AutoHide")
KEEL_REGISTER_HOTFIX(AutoHide, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(AutoHide, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(AutoHide, Hotfix0_OnUpdate);

AutoHide::AutoHide() {
  KEEL_HOTFIX_CTOR(AutoHide, c_Hotfix0_ctor);
}

void AutoHide::DescribeFields(engine::FieldList& fields) {
  fields.Add("hide_time", &AutoHide::hide_time);
}

void AutoHide::OnEnable() {
  KEEL_HOTFIX(AutoHide, Hotfix0_OnEnable);
  // Starts the count afresh, so a node shown again gets its full time.
  time = 0;
}

void AutoHide::OnUpdate() {
  KEEL_HOTFIX(AutoHide, Hotfix0_OnUpdate);
  // Switching valid off pauses the count; the time gathered so far is kept.
  if (!valid) return;
  time += static_cast<float>(GetWorld().GetTime().deltaTime);
  // Frame deltas add up with rounding errors; this close to the hide time has reached it.
  if (time + 1e-5f >= hide_time) GetNode().SetActive(false);
}
