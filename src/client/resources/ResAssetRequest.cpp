/*
 * Carries a load request from its creation to its return to the pool. Create takes a blank request
 * from ResAssetRequestPool or builds one, Complete delivers the result to the callback, and
 * Dispose aborts the request and queues it for reuse. The generation counter ties a completion to
 * the life in which its load began.
 */
#include "client/resources/ResAssetRequest.h"

#include "base/Log.h"
#include "client/core/HostRunner.h"
#include "client/resources/ResAssetRequestPool.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ResAssetRequest, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ResAssetRequest, Hotfix0_Create);
KEEL_REGISTER_HOTFIX(ResAssetRequest, Hotfix0_Abort);
KEEL_REGISTER_HOTFIX(ResAssetRequest, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(ResAssetRequest, Hotfix0_IsAborted);

ResAssetRequest::ResAssetRequest() {
  KEEL_HOTFIX_CTOR(ResAssetRequest, c_Hotfix0_ctor);
}

std::shared_ptr<ResAssetRequest> ResAssetRequest::Create() {
  KEEL_HOTFIX_STATIC(ResAssetRequest, Hotfix0_Create);
  std::shared_ptr<ResAssetRequest> request = ResAssetRequestPool::GetFromCache();
  if (!request) request = std::make_shared<ResAssetRequest>();
  ResAssetRequestPool::AddToUse(request);
  return request;
}

void ResAssetRequest::Abort() {
  KEEL_HOTFIX(ResAssetRequest, Hotfix0_Abort);
  isAborted = true;
  // Without its callback, a load that still reaches Complete delivers nothing.
  callback = nullptr;
  willRequestCallback = nullptr;
  if (!cor.IsNull()) {
    if (HostRunner* host = HostRunner::Instance()) host->StopRoutine(cor);
    cor = {};
  }
}

void ResAssetRequest::Dispose() {
  KEEL_HOTFIX(ResAssetRequest, Hotfix0_Dispose);
  Abort();
  // shared_from_this needs an owning shared_ptr, which Create provides.
  ResAssetRequestPool::Free(shared_from_this());
}

bool ResAssetRequest::IsAborted() {
  KEEL_HOTFIX(ResAssetRequest, Hotfix0_IsAborted);
  return isAborted;
}

void ResAssetRequest::Complete(const engine::Ref<engine::Object>& asset, std::uint64_t generationAtStart,
                               bool handsRequest) {
  // A load begun at generation 3 passes 3; once recycling has made it 4, the call returns before
  // touching the new life's cor or callback.
  if (generation != generationAtStart) return;  // recycled since: it is someone else's request now
  // Cleared before delivery, so an Abort made by the callback finds no routine to stop.
  cor = {};
  if (!callback) return;
  // The callback may dispose this request or issue new ones; it runs on a copy.
  const DelegateResAssetRequest deliver = callback;
  base::CallLogged(
      "ResAssetRequest", [&] { deliver(asset, handsRequest ? shared_from_this() : nullptr); },
      [&] { return "the completion of " + (resAsset ? resAsset->key : std::string("a request")); });
}
