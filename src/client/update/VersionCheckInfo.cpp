/*
 * Registers the constructor's hot-fix slot; the starting values come from the member initialisers.
 */
#include "client/update/VersionCheckInfo.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(VersionCheckInfo, c_Hotfix0_ctor);

VersionCheckInfo::VersionCheckInfo() {
  KEEL_HOTFIX_CTOR(VersionCheckInfo, c_Hotfix0_ctor);
}
