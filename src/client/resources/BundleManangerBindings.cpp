#include "client/resources/BundleMananger.h"
#include "script/Class.h"

void RegisterBundleManangerBindings(script::Binder& binder) {
  script::Class<BundleMananger>(binder, "BundleMananger")
      .StaticProperty("InPath", &BundleMananger::InPath)
      .StaticProperty("OutPath", &BundleMananger::OutPath);
}
