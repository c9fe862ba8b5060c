#include "client/resources/ResourcesRegistration.h"

#include "client/resources/BundleMananger.h"

void RegisterResourcesBindings(script::Binder& binder) {
  RegisterBundleManangerBindings(binder);
}
