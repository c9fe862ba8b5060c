/*
 * Exposes the bundle manager, its handles and its records to scripts under their C++ names. One
 * call registers three classes on the binder: a script reaches the manager through Instance, gets
 * BundleAsset handles from its load methods, and balances Use and Unuse on them. The manager's
 * routines and dictionaries are not registered here.
 */
#include "client/resources/BundleAsset.h"
#include "client/resources/BundleInfo.h"
#include "client/resources/BundleMananger.h"
#include "script/Class.h"

void RegisterBundleManangerBindings(script::Binder& binder) {
  script::Class<BundleMananger>(binder, "BundleMananger")
      .StaticProperty("Instance", [] { return &BundleMananger::Instance(); })
      .StaticProperty("InPath", &BundleMananger::InPath)
      .StaticProperty("OutPath", &BundleMananger::OutPath)
      .Method("Init", &BundleMananger::Init)
      .Property("IsInited", &BundleMananger::IsInited)
      .Method("Dispose", &BundleMananger::Dispose)
      .Method("SetUseIn", &BundleMananger::SetUseIn)
      .Method("IsUseIn", &BundleMananger::IsUseIn)
      .Method("GetAllDependencies", &BundleMananger::GetAllDependencies)
      .Method("LoadBundleAsync", &BundleMananger::LoadBundleAsync)
      .Method("LoadBundle", &BundleMananger::LoadBundle)
      .Method("IsDependenciesLoading", &BundleMananger::IsDependenciesLoading)
      .Method("GetBundleAssetByPath", &BundleMananger::GetBundleAssetByPath)
      // The hash travels as its 32 hexadecimal characters.
      .Method("GetBundleHash",
              [](BundleMananger& manager, const std::string& abName) {
                // Converting here means that no script class for Hash128 has to be registered in
                // this function.
                return manager.GetBundleHash(abName).ToString();
              })
      .Method("SetLoadBundleAsyncSpeed", &BundleMananger::SetLoadBundleAsyncSpeed)
      .Method("SetDownloadBundleTimeout", &BundleMananger::SetDownloadBundleTimeout)
      .Method("dumpAllBundles", &BundleMananger::dumpAllBundles);
  // The Unuse that brings the count to zero drops the handle's dependencies and puts it in the
  // recycling cache, from which Create may hand the same object out for another key. A script must
  // therefore not keep using a handle after its last Unuse.
  script::Class<BundleAsset>(binder, "BundleAsset")
      .Field("key", &BundleAsset::key)
      .Field("load_path", &BundleAsset::load_path)
      .Field("isLoaded", &BundleAsset::isLoaded)
      .Field("refCounter", &BundleAsset::refCounter)
      .Method("Use", &BundleAsset::Use)
      .Method("Unuse", &BundleAsset::Unuse);
  // Bound without Use and Unuse because a record's count follows the handles that list it:
  // AddDependency raises it, and the handle's last Unuse lowers it.
  script::Class<BundleInfo>(binder, "BundleInfo")
      .Field("key", &BundleInfo::key)
      .Field("load_path", &BundleInfo::load_path)
      .Field("isLoaded", &BundleInfo::isLoaded)
      .Field("isLoading", &BundleInfo::isLoading)
      .Field("refCounter", &BundleInfo::refCounter);
}
