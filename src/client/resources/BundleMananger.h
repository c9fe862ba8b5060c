// The one owner of opened bundles. For every key it decides whether its file is read from the package
// folder or the download folder, reads the manifest of dependencies and hashes, opens a bundle with all
// its dependencies (asynchronously, a limited number of opens per routine and frame, or synchronously),
// downloads from the update server what the background updater still owes or what cannot be opened
// locally, and counts what it opened so that a bundle is unloaded when its last user lets go. Its
// routines run on HostRunner. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/Single.h"
#include "client/resources/BundleAsset.h"
#include "client/resources/BundleInfo.h"
#include "client/update/UpdateFileInfo.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/Hash128.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class BundleMananger : public Single<BundleMananger> {
 public:
  using FileList = std::map<std::string, std::shared_ptr<UpdateFileInfo>>;

  // Recomputed on each read from the application's facts, each followed by "/".
  static std::string InPath();
  static std::string OutPath();

  void Init(bool isFullBag, const FileList& fileList);
  bool IsInited();
  void Dispose(bool unloadAll);
  void SetUseIn(const std::string& key, bool useIn);
  bool IsUseIn(const std::string& path);
  std::vector<std::string> GetAllDependencies(const std::string& path);
  // Never null. A key that the key rule refuses gets a handle that completes at once without a bundle.
  std::shared_ptr<BundleAsset> LoadBundleAsync(const std::string& path);
  // Local files only, never downloads; `dep_parent` is not used.
  std::shared_ptr<BundleAsset> LoadBundle(const std::string& path, const std::string& dep_parent);
  bool IsDependenciesLoading(const std::string& path);
  std::shared_ptr<BundleAsset> GetBundleAssetByPath(const std::string& path);
  engine::Hash128 GetBundleHash(const std::string& abName);
  void SetLoadBundleAsyncSpeed(int num);
  void SetDownloadBundleTimeout(int t);
  void dumpAllBundles();

  engine::Routine IE_Init();
  engine::Routine IE_LoadBundleAsset(std::shared_ptr<BundleAsset> bundleAsset);
  engine::Routine IE_LoadBundleInfo(std::shared_ptr<BundleInfo> bundleInfo);

  int _asyncSpeed = 10;
  int _downloadBundleTimeout = 120;
  engine::Ref<engine::BundleManifest> manifest;
  std::unordered_map<std::string, std::vector<std::string>> dependencies_dict;
  std::unordered_map<std::string, bool> info_dict;
  std::unordered_map<std::string, std::shared_ptr<BundleInfo>> bundleInfo_dict;
  std::unordered_map<std::string, std::shared_ptr<BundleAsset>> BundleAsset_dict;
  bool _isFullBag = true;
  bool _inited = false;

  KEEL_HOTFIX_SLOT(Hotfix0_get_InPath, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_OutPath, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(BundleMananger*, bool, const FileList&));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsInited, bool(BundleMananger*));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(BundleMananger*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetUseIn, void(BundleMananger*, const std::string&, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_IsUseIn, bool(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetAllDependencies, std::vector<std::string>(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadBundleAsync,
                   std::shared_ptr<BundleAsset>(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadBundle,
                   std::shared_ptr<BundleAsset>(BundleMananger*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_IsDependenciesLoading, bool(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetBundleAssetByPath,
                   std::shared_ptr<BundleAsset>(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetBundleHash, engine::Hash128(BundleMananger*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLoadBundleAsyncSpeed, void(BundleMananger*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetDownloadBundleTimeout, void(BundleMananger*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_dumpAllBundles, void(BundleMananger*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_Init, engine::Routine(BundleMananger*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_LoadBundleAsset,
                   engine::Routine(BundleMananger*, std::shared_ptr<BundleAsset>));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_LoadBundleInfo, engine::Routine(BundleMananger*, std::shared_ptr<BundleInfo>));

 private:
  friend class Single<BundleMananger>;
  BundleMananger() = default;

  engine::Routine RunInit();
  engine::Routine RunLoadBundleAsset(std::shared_ptr<BundleAsset> bundleAsset);
  engine::Routine RunLoadBundleInfo(std::shared_ptr<BundleInfo> bundleInfo);
  engine::Routine Download(std::shared_ptr<BundleInfo> bundleInfo, std::string prefix);
  // The record of a dependency key, made with its location fixed now when there is none.
  std::shared_ptr<BundleInfo> RecordOf(const std::string& key);

  // The manifest bundle stays open until every bundle is unloaded.
  engine::Ref<engine::AssetBundle> manifestBundle_;
  // Raised by Dispose: opens that were running then no longer belong to anyone.
  std::uint64_t epoch_ = 0;
  bool disposedWithUnload_ = false;
};

void RegisterBundleManangerBindings(script::Binder& binder);
