#include "client/resources/BundleMananger.h"

#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_get_InPath);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_get_OutPath);

std::string BundleMananger::InPath() {
  KEEL_HOTFIX_STATIC(BundleMananger, Hotfix0_get_InPath);
  return engine::World::Current().App().Facts().packagePath + "/";
}

std::string BundleMananger::OutPath() {
  KEEL_HOTFIX_STATIC(BundleMananger, Hotfix0_get_OutPath);
  return engine::World::Current().App().Facts().persistentDataPath + "/";
}
