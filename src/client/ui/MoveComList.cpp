/*
 * Passes its parts to the shared part_list helpers when the node is enabled and disabled, so
 * timing and undoing are handled there.
 */
#include "client/ui/MoveComList.h"

#include "client/ui/detail/PartList.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(MoveComList, "MoveComList")
KEEL_REGISTER_HOTFIX(MoveComList, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(MoveComList, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(MoveComList, Hotfix0_OnDisable);

MoveComList::MoveComList() {
  KEEL_HOTFIX_CTOR(MoveComList, c_Hotfix0_ctor);
}

void MoveComList::OnEnable() {
  KEEL_HOTFIX(MoveComList, Hotfix0_OnEnable);
  part_list::Enable(*this, list);
}

void MoveComList::OnDisable() {
  KEEL_HOTFIX(MoveComList, Hotfix0_OnDisable);
  // The predicate accepts whatever part it is given, so no move is excluded by its parameters.
  part_list::Disable(*this, list, [](const MoveTargetParam&) { return true; });
}
