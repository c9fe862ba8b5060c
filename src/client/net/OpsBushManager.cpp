/*
 * Creates an OpsBush_Android on the first Get and returns that same shared object afterwards.
 */
#include "client/net/OpsBushManager.h"

#include "client/net/OpsBush_Android.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(OpsBushManager, Hotfix0_Get);

std::shared_ptr<OpsBush> OpsBushManager::Get() {
  KEEL_HOTFIX_STATIC(OpsBushManager, Hotfix0_Get);
  if (!ret) ret = std::make_shared<OpsBush_Android>();
  return ret;
}
