/*
 * Exposes the development bundle paths to scripts as static members. The root goes through its
 * getter and setter, so reading it before one is set still gives the package folder's path, while
 * the ending is bound straight to the variable.
 */
#include "client/resources/BundlePathUtil.h"
#include "script/Class.h"

void RegisterBundlePathUtilBindings(script::Binder& binder) {
  script::Class<BundlePathUtil>(binder, "BundlePathUtil")
      .StaticProperty("bundle_root", &BundlePathUtil::bundle_root, &BundlePathUtil::set_bundle_root)
      .StaticField("bundle_endwith", &BundlePathUtil::bundle_endwith)
      .StaticFunction("Init", &BundlePathUtil::Init)
      .StaticFunction("GetUIPath", &BundlePathUtil::GetUIPath)
      .StaticFunction("GetAltasPath", &BundlePathUtil::GetAltasPath)
      .StaticFunction("GetOthersPath", &BundlePathUtil::GetOthersPath)
      .StaticFunction("GetAudioPath", &BundlePathUtil::GetAudioPath)
      .StaticFunction("GetTextPath", &BundlePathUtil::GetTextPath);
}
