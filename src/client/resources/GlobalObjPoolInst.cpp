#include "client/resources/GlobalObjPoolInst.h"

#include "client/resources/GlobalObjPool.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GlobalObjPoolInst, "GlobalObjPoolInst")
KEEL_REGISTER_HOTFIX(GlobalObjPoolInst, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GlobalObjPoolInst, Hotfix0_OnDestroy);

GlobalObjPoolInst::GlobalObjPoolInst() {
  KEEL_HOTFIX_CTOR(GlobalObjPoolInst, c_Hotfix0_ctor);
}

void GlobalObjPoolInst::OnDestroy() {
  KEEL_HOTFIX(GlobalObjPoolInst, Hotfix0_OnDestroy);
  // Instance() would make a pool; a destroyed instance only reports to one that exists.
  if (GlobalObjPool::IsInitialized()) GlobalObjPool::Instance()->OnInstDestroy(&GetTransform());
}
