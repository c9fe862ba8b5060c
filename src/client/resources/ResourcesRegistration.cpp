#include "client/resources/ResourcesRegistration.h"

#include "client/resources/BundleMananger.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetRequest.h"

void RegisterResourcesBindings(script::Binder& binder) {
  RegisterBundleManangerBindings(binder);
  RegisterResAssetBindings(binder);
  RegisterResAssetRequestBindings(binder);
  RegisterLoadUtilBindings(binder);
}
