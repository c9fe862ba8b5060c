/*
 * Moves ResAsset entries through three shared containers: the use table, the free queue and the
 * cache. Free only queues an entry; the routine started by Init picks at most one eligible entry
 * at each end of frame, and _FreeImmediate unloads it, drops it from the table and passes it to
 * AddToCache, from where GetFromCache hands it out blank. Flags on the entry record which queue
 * holds it.
 */
#include "client/resources/ResAssetPool.h"

#include "base/Log.h"
#include "client/core/HostRunner.h"

namespace {

constexpr const char* kDomain = "ResAssetPool";

bool Eligible(const ResAsset& entry) {
  // A queued entry may have been taken into use again or may not be loaded; either keeps it
  // queued.
  return entry.refCounter == 0 && entry.isLoaded;
}

}  // namespace

void ResAssetPool::Init() {
  HostRunner* host = HostRunner::Instance();
  if (_cor.IsRunning() || !host) return;
  _cor = host->StartRoutine(IE_Free());
}

void ResAssetPool::Dispose() {
  if (HostRunner* host = HostRunner::Instance(); host && _cor.IsRunning()) host->StopRoutine(_cor);
  _cor = {};
  // Entries can outlive the lists through other holders; a flag left true would make a later Free
  // or AddToCache skip them.
  for (const auto& entry : _freePool) entry->inFreePool = false;
  for (const auto& entry : _cacheData) entry->inCache = false;
  _useDict.clear();
  _freePool.clear();
  _cacheData.clear();
}

std::shared_ptr<ResAsset> ResAssetPool::GetFromUse(const std::string& key) {
  auto it = _useDict.find(key);
  return it == _useDict.end() ? nullptr : it->second;
}

bool ResAssetPool::AddToUse(const std::string& key, std::shared_ptr<ResAsset> entry) {
  if (!entry) return false;
  // A duplicate key keeps the entry already stored.
  return _useDict.emplace(key, std::move(entry)).second;
}

void ResAssetPool::Free(std::shared_ptr<ResAsset> entry) {
  if (!entry || entry->inFreePool) return;
  entry->inFreePool = true;
  _freePool.push_back(std::move(entry));
}

std::shared_ptr<ResAsset> ResAssetPool::GetFromCache() {
  if (_cacheData.empty()) return nullptr;
  std::shared_ptr<ResAsset> entry = std::move(_cacheData.front());
  _cacheData.pop_front();
  entry->inCache = false;
  return entry;
}

void ResAssetPool::_FreeImmediate(std::shared_ptr<ResAsset> entry) {
  if (!entry) return;
  if (entry->res_asset && entry->unloadResAssetFunc) {
    // The function may itself release the entry's last holders; it runs on a copy.
    const ResAsset::UnloadFunc unload = entry->unloadResAssetFunc;
    base::CallLogged(
        kDomain, [&] { unload(entry->res_asset); }, [&] { return "the unload function of " + entry->key; });
  }
  if (std::shared_ptr<BundleAsset> handle = std::exchange(entry->bundleAsset, nullptr)) handle->Unuse();
  // Only this very entry leaves the table: after Dispose the key may name a newer one.
  auto it = _useDict.find(entry->key);
  if (it != _useDict.end() && it->second == entry) {
    _useDict.erase(it);
  } else {
    base::Log::Warning("", "ResAssetPool Remove Key Error:{0}", entry->key);
  }
  // Comes last, since it clears the key that the lookup and the warning above need.
  AddToCache(std::move(entry));
}

void ResAssetPool::AddToCache(std::shared_ptr<ResAsset> entry) {
  if (!entry) return;
  entry->bundleAsset = nullptr;
  entry->key.clear();
  entry->path.clear();
  entry->loaded_path.clear();
  entry->res_assetName.clear();
  entry->res_asset = nullptr;
  entry->unloadResAssetFunc = nullptr;
  entry->isLoading = false;
  entry->isLoaded = false;
  entry->refCounter = 0;
  ++entry->generation;
  // Checked after the reset: an entry already cached is blanked again but not listed twice, which
  // would hand one object to two callers.
  if (entry->inCache) return;
  entry->inCache = true;
  _cacheData.push_back(std::move(entry));
}

engine::Routine ResAssetPool::IE_Free() {
  return RunFree();
}

engine::Routine ResAssetPool::RunFree() {
  for (;;) {
    co_await engine::EndOfFrame();
    for (auto it = _freePool.begin(); it != _freePool.end(); ++it) {
      // With A in use and B and C idle, this frame frees B, the next one C, and A waits in place.
      if (!Eligible(**it)) continue;
      std::shared_ptr<ResAsset> entry = std::move(*it);
      _freePool.erase(it);
      entry->inFreePool = false;
      _FreeImmediate(std::move(entry));
      // The erase invalidates the iterator, so the scan has to end here.
      break;
    }
  }
}
