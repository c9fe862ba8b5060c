/*
 * Recycles disposed load requests at the end of each frame. Free queues a request, RunFree aborts
 * and resets the whole queue and appends it to the cache, and GetFromCache hands out the oldest.
 * The use list only grows until Dispose, so a recycled request stays in it.
 */
#include "client/resources/ResAssetRequestPool.h"

#include "client/core/HostRunner.h"

void ResAssetRequestPool::Init() {
  HostRunner* host = HostRunner::Instance();
  if (_cor.IsRunning() || !host) return;
  _cor = host->StartRoutine(IE_Free());
}

void ResAssetRequestPool::Dispose() {
  if (HostRunner* host = HostRunner::Instance(); host && _cor.IsRunning()) host->StopRoutine(_cor);
  _cor = {};
  for (const auto& request : _usePool) request->inUsePool = false;
  for (const auto& request : _freePool) request->inFreePool = false;
  _usePool.clear();
  _freePool.clear();
  _cacheData.clear();
}

void ResAssetRequestPool::Free(std::shared_ptr<ResAssetRequest> request) {
  if (!request || request->inFreePool) return;
  request->inFreePool = true;
  _freePool.push_back(std::move(request));
}

std::shared_ptr<ResAssetRequest> ResAssetRequestPool::GetFromCache() {
  if (_cacheData.empty()) return nullptr;
  std::shared_ptr<ResAssetRequest> request = std::move(_cacheData.front());
  _cacheData.pop_front();
  return request;
}

bool ResAssetRequestPool::AddToUse(std::shared_ptr<ResAssetRequest> request) {
  // A recycled request is still flagged, so its next Create gets false here and it stays listed
  // once.
  if (!request || request->inUsePool) return false;
  request->inUsePool = true;
  _usePool.push_back(std::move(request));
  return true;
}

engine::Routine ResAssetRequestPool::IE_Free() {
  return RunFree();
}

engine::Routine ResAssetRequestPool::RunFree() {
  for (;;) {
    co_await engine::EndOfFrame();
    // Taken first: an abort below may dispose further requests, which wait for the next end of frame.
    std::vector<std::shared_ptr<ResAssetRequest>> disposed = std::move(_freePool);
    _freePool.clear();
    for (const auto& request : disposed) {
      // Abort sets isAborted, so the reset of that flag has to follow it. It also drops callbacks
      // set after Dispose.
      request->Abort();
      request->resAsset = nullptr;
      request->tagName.clear();
      request->isAborted = false;
      request->inFreePool = false;
      // Makes Complete ignore loads started in the life that just ended.
      ++request->generation;
      _cacheData.push_back(request);
    }
  }
}
