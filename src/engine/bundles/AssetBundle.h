// An opened resource bundle: its table of contents, the assets loaded from it and the scenes it holds.
// Bundles are owned by the world's BundleRegistry and reached through Ref handles; a bundle file is
// open at most once at a time (a second open of the same file name is refused, logged).
//
// Assets load lazily, once per entry, and are owned by the world's asset store; loading the same entry
// again gives the same object while it lives. Unload(true) destroys every object loaded from the bundle,
// so every handle to them reads as null; Unload(false) leaves them alive. The scenes of a bundle are
// registered by name with the scene manager while it is open.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Bytes.h"
#include "engine/AsyncOperation.h"
#include "engine/Object.h"
#include "engine/assets/Asset.h"
#include "engine/bundles/BundleFormat.h"

namespace engine {

class AssetLoadOperation;
class BundleOpenOperation;
class Template;
class World;

class AssetBundle : public Object {
 public:
  // Each opens in the current world; null (logged with the reason) for a missing file, bytes that are
  // no bundle, or a bundle of that file name that is open already.
  static Ref<AssetBundle> LoadFromFile(const std::string& path);
  static Ref<AssetBundle> LoadFromMemory(base::Bytes bytes, std::string_view source = "memory");
  // Completes in a later frame; the bundle (or null) is read from the operation once it is done.
  static std::shared_ptr<BundleOpenOperation> LoadFromFileAsync(const std::string& path);
  // Every open bundle of the current world.
  static std::vector<Ref<AssetBundle>> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  AssetBundle(World& world, std::shared_ptr<const base::Bytes> bytes, BundleTable table);
  ~AssetBundle() override;

  // The bundle's own file name ("res/ui/bag.res") and its key (without ".res").
  const std::string& FileName() const { return table_.fileName; }
  const std::string& Key() const { return key_; }
  // In table order: the first is "the bundle's first asset".
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool Contains(std::string_view name) const;
  const std::vector<BundleEntry>& Entries() const { return table_.entries; }

  // The first entry of that name and kind, loaded; null (logged) when there is none or it is corrupt.
  Ref<Asset> LoadAsset(std::string_view name, AssetKind kind);
  template <class T>
  Ref<T> LoadAsset(std::string_view name) {
    return LoadAsset(name, T::kKind).template As<T>();
  }
  // Completes in a later frame with the asset or null.
  std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view name, AssetKind kind);
  // How many assets loaded from this bundle are alive.
  std::size_t LoadedAssetCount() const;
  // Whether this bundle's own list of loaded assets holds a handle to `asset`.
  bool HoldsLoaded(const Asset& asset) const;

  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class BundleRegistry;
  void RegisterScenes();
  void UnregisterScenes();

  World& world_;
  std::shared_ptr<const base::Bytes> bytes_;
  BundleTable table_;
  std::string key_;
  std::vector<Ref<Asset>> loaded_;  // per entry, in table order
  std::vector<std::pair<std::string, std::shared_ptr<const Template>>> scenes_;
};

class BundleOpenOperation : public AsyncOperation {
 public:
  explicit BundleOpenOperation(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }
  // Null until done, and after the bundle was unloaded.
  Ref<AssetBundle> Bundle() const { return IsDone() ? bundle_ : nullptr; }

 private:
  friend class AssetBundle;
  std::string path_;
  Ref<AssetBundle> bundle_;
};

class AssetLoadOperation : public AsyncOperation {
 public:
  Ref<Asset> GetAsset() const { return IsDone() ? asset_ : nullptr; }

 private:
  friend class AssetBundle;
  Ref<Asset> asset_;
};

}  // namespace engine
