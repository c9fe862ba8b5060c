#include "client/resources/BundleAsset.h"
#include "client/resources/BundleInfo.h"
#include "client/resources/BundleMananger.h"

#include <algorithm>

#include "base/Log.h"

namespace {

// Takes the first recycled object, or makes one; the recycled one starts a new life.
template <class T>
std::shared_ptr<T> TakeRecycled(std::deque<std::shared_ptr<T>>& cache) {
  if (cache.empty()) return std::make_shared<T>();
  std::shared_ptr<T> taken = std::move(cache.front());
  cache.pop_front();
  return taken;
}

// Removes the key only when the map holds this very object: after Dispose the key may name a newer one.
template <class Map, class T>
bool EraseIfSame(Map& map, const std::string& key, const T* object) {
  auto it = map.find(key);
  if (it == map.end() || it->second.get() != object) return false;
  map.erase(it);
  return true;
}

template <class T>
void AppendOnce(std::deque<std::shared_ptr<T>>& cache, std::shared_ptr<T> object) {
  if (std::find(cache.begin(), cache.end(), object) == cache.end()) cache.push_back(std::move(object));
}

}  // namespace

std::shared_ptr<BundleInfo> BundleInfo::Create() {
  std::shared_ptr<BundleInfo> info = TakeRecycled(_cacheData);
  info->key.clear();
  info->load_path.clear();
  info->asset_bundle = nullptr;
  info->isLoaded = false;
  info->isLoading = false;
  info->refCounter = 0;
  return info;
}

bool BundleInfo::Unuse(bool) {
  refCounter = std::max(0, refCounter - 1);
  // An open that is still running keeps the record; it lets go when the open ends.
  if (refCounter == 0 && !isLoading) Release();
  return true;
}

void BundleInfo::FinishOpen(engine::Ref<engine::AssetBundle> bundle) {
  asset_bundle = std::move(bundle);
  isLoaded = true;
  isLoading = false;
  if (refCounter == 0) Release();
}

void BundleInfo::Release() {
  const auto self = shared_from_this();  // the map may hold the last owner
  if (asset_bundle) asset_bundle->Unload(true);
  asset_bundle = nullptr;
  if (EraseIfSame(BundleMananger::Instance().bundleInfo_dict, key, this)) {
    AddToCacheData();
  } else {
    base::Log::Error("", "BundleInfo unuse failed:{0}", key);
  }
}

void BundleInfo::AddToCacheData() {
  ++generation;
  AppendOnce(_cacheData, shared_from_this());
}

std::shared_ptr<BundleAsset> BundleAsset::Create() {
  std::shared_ptr<BundleAsset> handle = TakeRecycled(_cacheData);
  handle->key.clear();
  handle->load_path.clear();
  handle->mainBundle = nullptr;
  handle->isLoaded = false;
  handle->refCounter = 0;
  handle->depList.clear();
  return handle;
}

void BundleAsset::AddDependency(const std::shared_ptr<BundleInfo>& record) {
  if (std::find(depList.begin(), depList.end(), record) != depList.end()) return;
  record->Use();
  depList.push_back(record);
}

void BundleAsset::Unuse() {
  refCounter = std::max(0, refCounter - 1);
  if (refCounter != 0) return;
  const auto self = shared_from_this();
  const auto records = std::move(depList);
  depList.clear();
  for (const auto& record : records) record->Unuse(false);
  if (EraseIfSame(BundleMananger::Instance().BundleAsset_dict, key, this)) {
    AddToCache();
  } else {
    base::Log::Error("", "BundleAsset Unuse failed:{0}", key);
  }
}

void BundleAsset::AddToCache() {
  mainBundle = nullptr;
  ++generation;
  AppendOnce(_cacheData, shared_from_this());
}
