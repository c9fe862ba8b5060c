/*
 * Defines the constructor and registers the slot that lets it be hot-fixed.
 */
#include "client/update/VersionBuild.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(VersionBuild, c_Hotfix0_ctor);

VersionBuild::VersionBuild() {
  KEEL_HOTFIX_CTOR(VersionBuild, c_Hotfix0_ctor);
}
