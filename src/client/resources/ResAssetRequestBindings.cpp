/*
 * Exposes load requests to scripts, which can create, abort and dispose them and set their entry,
 * tag and callbacks. Complete, the routine handle, the generation and the pool flags are left out
 * of the binding.
 */
#include "client/resources/ResAssetRequest.h"
#include "script/Class.h"

void RegisterResAssetRequestBindings(script::Binder& binder) {
  script::Class<ResAssetRequest>(binder, "ResAssetRequest")
      .StaticFunction("Create", &ResAssetRequest::Create)
      .Method("Abort", &ResAssetRequest::Abort)
      .Method("Dispose", &ResAssetRequest::Dispose)
      .Method("IsAborted", &ResAssetRequest::IsAborted)
      .Field("resAsset", &ResAssetRequest::resAsset)
      .Field("tagName", &ResAssetRequest::tagName)
      .Field("isAborted", &ResAssetRequest::isAborted)
      .Field("callback", &ResAssetRequest::callback)
      .Field("willRequestCallback", &ResAssetRequest::willRequestCallback);
}
