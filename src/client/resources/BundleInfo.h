// The bundle manager's record of one bundle file, opened or being opened: counted once by every handle
// whose dependency list holds it, recycled through a free list. Its generation rises on each recycling,
// so a routine that outlives the record's life can tell it is looking at the next one.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/bundles/AssetBundle.h"

class BundleInfo : public std::enable_shared_from_this<BundleInfo> {
 public:
  static std::shared_ptr<BundleInfo> Create();
  static void ClearCache() { _cacheData.clear(); }

  void Use() { ++refCounter; }
  // At 0: unloads the bundle with its objects, leaves the manager's map and is recycled; while an open
  // is still running, that waits until the open ends. Always true; `isDelayUnload` is not used.
  bool Unuse(bool isDelayUnload);
  void AddToCacheData();
  // Called when an open attempt ends: stores its bundle and, when nobody counts the record any more,
  // lets it go now.
  void FinishOpen(engine::Ref<engine::AssetBundle> bundle);

  inline static std::deque<std::shared_ptr<BundleInfo>> _cacheData;

  std::string key;
  std::string load_path;
  bool isLoaded = false;
  bool isLoading = false;
  engine::Ref<engine::AssetBundle> asset_bundle;
  std::int32_t refCounter = 0;
  std::uint64_t generation = 0;

 private:
  void Release();
};
