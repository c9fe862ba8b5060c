// The open bundles of one world, by file name: it owns them, refuses a second open of a file name that
// is open, and unloads them one by one or all at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "engine/Object.h"

namespace engine {

class AssetBundle;
class World;

class BundleRegistry {
 public:
  explicit BundleRegistry(World& world);
  ~BundleRegistry();
  BundleRegistry(const BundleRegistry&) = delete;
  BundleRegistry& operator=(const BundleRegistry&) = delete;

  // Null (logged with `source`) when the bytes are no bundle or its file name is open already.
  Ref<AssetBundle> Open(base::Bytes bytes, std::string_view source);
  AssetBundle* FindOpen(std::string_view fileName) const;
  std::vector<Ref<AssetBundle>> All() const;
  void Close(AssetBundle& bundle, bool unloadAllLoadedObjects);
  void CloseAll(bool unloadAllLoadedObjects);
  // Frees the bundles closed since the last call; the world calls it at the end of each frame.
  void Reclaim();

 private:
  World& world_;
  std::vector<std::unique_ptr<AssetBundle>> open_;
  std::vector<std::unique_ptr<AssetBundle>> closed_;
};

}  // namespace engine
