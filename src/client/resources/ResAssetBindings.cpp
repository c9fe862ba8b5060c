/*
 * Exposes ResAsset to scripts: its creation, the Use and Unuse pair and its state fields, bound by
 * member pointer, so scripts read and write the same fields ResAssetPool resets. The pool's own
 * marks, inFreePool, inCache and generation, are not bound.
 */
#include "client/resources/ResAsset.h"
#include "script/Class.h"

void RegisterResAssetBindings(script::Binder& binder) {
  script::Class<ResAsset>(binder, "ResAsset")
      .StaticFunction("Create", &ResAsset::Create)
      .Method("Use", &ResAsset::Use)
      .Method("Unuse", &ResAsset::Unuse)
      .Field("bundleAsset", &ResAsset::bundleAsset)
      .Field("key", &ResAsset::key)
      .Field("path", &ResAsset::path)
      .Field("loaded_path", &ResAsset::loaded_path)
      .Field("res_assetName", &ResAsset::res_assetName)
      .Field("res_asset", &ResAsset::res_asset)
      .Field("isLoading", &ResAsset::isLoading)
      .Field("isLoaded", &ResAsset::isLoaded)
      .Field("refCounter", &ResAsset::refCounter)
      .Field("unloadResAssetFunc", &ResAsset::unloadResAssetFunc);
}
