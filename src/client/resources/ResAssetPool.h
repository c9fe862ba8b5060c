// The asset cache's tables: every live entry by key, the entries whose count reached 0 (freed one per
// end of frame by IE_Free on HostRunner, so unloading bundles spreads over frames) and the recycled
// entry objects. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "client/resources/ResAsset.h"
#include "engine/Routine.h"

class ResAssetPool {
 public:
  // Starts the free routine when none runs and HostRunner exists.
  static void Init();
  // Stops the free routine and forgets every entry; no asset is unloaded, no bundle handle released.
  static void Dispose();
  static std::shared_ptr<ResAsset> GetFromUse(const std::string& key);
  // False for a null entry or a key already present.
  static bool AddToUse(const std::string& key, std::shared_ptr<ResAsset> entry);
  // Queues the entry to be freed, at most once.
  static void Free(std::shared_ptr<ResAsset> entry);
  static std::shared_ptr<ResAsset> GetFromCache();
  // Calls the entry's unload function, gives back its bundle handle, removes it from the use table and
  // recycles it.
  static void _FreeImmediate(std::shared_ptr<ResAsset> entry);
  static void AddToCache(std::shared_ptr<ResAsset> entry);
  static engine::Routine IE_Free();

  inline static std::unordered_map<std::string, std::shared_ptr<ResAsset>> _useDict;
  inline static std::deque<std::shared_ptr<ResAsset>> _freePool;
  inline static std::deque<std::shared_ptr<ResAsset>> _cacheData;
  inline static engine::RoutineHandle _cor;

 private:
  static engine::Routine RunFree();
};
