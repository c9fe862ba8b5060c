/*
 * Hands its list of parts to the part_list helpers when the node is enabled or disabled, keeping
 * no timing of its own. Disable also takes a test that picks the parts by need_init.
 */
#include "client/ui/SetActiveCom.h"

#include "client/ui/detail/PartList.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SetActiveCom, "SetActiveCom")
KEEL_REGISTER_HOTFIX(SetActiveCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SetActiveCom, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(SetActiveCom, Hotfix0_OnDisable);

SetActiveCom::SetActiveCom() {
  KEEL_HOTFIX_CTOR(SetActiveCom, c_Hotfix0_ctor);
}

void SetActiveCom::OnEnable() {
  KEEL_HOTFIX(SetActiveCom, Hotfix0_OnEnable);
  part_list::Enable(*this, list);
}

void SetActiveCom::OnDisable() {
  KEEL_HOTFIX(SetActiveCom, Hotfix0_OnDisable);
  part_list::Disable(*this, list, [](const SetActiveComParam& part) { return part.need_init; });
}
