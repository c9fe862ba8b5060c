// The bundle manager's handle of one requested bundle: its dependency records (dependencies first, the
// key's own record last, none twice), the main bundle once loaded, and one count per outstanding
// request. Recycled through a free list; its generation rises on each recycling.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/resources/BundleInfo.h"
#include "engine/Object.h"
#include "engine/bundles/AssetBundle.h"

class BundleAsset : public std::enable_shared_from_this<BundleAsset> {
 public:
  static std::shared_ptr<BundleAsset> Create();
  static void ClearCache() { _cacheData.clear(); }

  void Use() { ++refCounter; }
  // At 0: gives back the count on every record, leaves the manager's map and is recycled.
  void Unuse();
  void AddToCache();
  // Appends the record unless the list holds it, counting it once as it joins.
  void AddDependency(const std::shared_ptr<BundleInfo>& record);

  inline static std::deque<std::shared_ptr<BundleAsset>> _cacheData;

  std::string key;
  std::string load_path;
  bool isLoaded = false;
  engine::Ref<engine::AssetBundle> mainBundle;
  std::vector<std::shared_ptr<BundleInfo>> depList;
  std::int32_t refCounter = 0;
  std::uint64_t generation = 0;
};
