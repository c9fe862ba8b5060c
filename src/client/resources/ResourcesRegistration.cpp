/*
 * Gathers the resource subsystem's registrations behind two calls: one passes the binder on to
 * each class's binding function, the other calls StaticType on three types for its effect, as the
 * results are discarded.
 */
#include "client/resources/ResourcesRegistration.h"

#include "client/resources/BundleMananger.h"
#include "client/resources/BundlePathUtil.h"
#include "client/resources/EditorConfig.h"
#include "client/resources/GlobalObjPool.h"
#include "client/resources/GlobalObjPoolInst.h"
#include "client/resources/ResAudit.h"

void RegisterResourcesBindings(script::Binder& binder) {
  RegisterBundleManangerBindings(binder);
  RegisterGlobalObjPoolBindings(binder);
  RegisterGlobalObjPoolInstBindings(binder);
  RegisterResAuditBindings(binder);
  RegisterBundlePathUtilBindings(binder);
}

void RegisterResourcesTypes() {
  GlobalObjPool::StaticType();
  GlobalObjPoolInst::StaticType();
  EditorConfig::StaticType();
}
