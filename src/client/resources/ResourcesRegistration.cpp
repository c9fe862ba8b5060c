#include "client/resources/ResourcesRegistration.h"

#include "client/resources/BundleMananger.h"
#include "client/resources/BundlePathUtil.h"
#include "client/resources/EditorConfig.h"
#include "client/resources/GlobalObjPool.h"
#include "client/resources/GlobalObjPoolInst.h"
#include "client/resources/LoadPools.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetRequest.h"
#include "client/resources/ResAudit.h"
#include "client/resources/UIAssetCom.h"
#include "client/resources/UIResCom.h"

void RegisterResourcesBindings(script::Binder& binder) {
  RegisterBundleManangerBindings(binder);
  RegisterResAssetBindings(binder);
  RegisterResAssetRequestBindings(binder);
  RegisterLoadUtilBindings(binder);
  RegisterUIAssetComBindings(binder);
  RegisterUIResComBindings(binder);
  RegisterLoadPoolsBindings(binder);
  RegisterGlobalObjPoolBindings(binder);
  RegisterGlobalObjPoolInstBindings(binder);
  RegisterResAuditBindings(binder);
  RegisterBundlePathUtilBindings(binder);
}

void RegisterResourcesTypes() {
  UIAssetCom::StaticType();
  UIResCom::StaticType();
  LoadPools::StaticType();
  GlobalObjPool::StaticType();
  GlobalObjPoolInst::StaticType();
  EditorConfig::StaticType();
}
