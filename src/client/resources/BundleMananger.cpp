/*
 * Loads asset bundles together with their dependencies, either by blocking calls or by routines
 * spread over frames. A request finds or creates the handle of its lower-case key; the handle
 * lists one record per needed file, and handles that need the same file share its record. The
 * dependency lists come from a manifest that Init reads in a routine, so loads should wait for
 * IsInited. Records open from local storage first and fall back to a download checked by MD5.
 * Since handles and records are recycled, a routine compares the generation or epoch it saved
 * after waiting.
 */
#include "client/resources/BundleMananger.h"

#include <algorithm>

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/core/Util.h"
#include "client/files/FileUtils.h"
#include "client/resources/OwedFiles.h"
#include "client/resources/detail/HostRoutines.h"
#include "engine/World.h"
#include "engine/bundles/BundleKey.h"
#include "platform/crypto/Md5.h"
#include "platform/web/FileUri.h"
#include "platform/web/WebRequest.h"
#include "script/HotfixRegistry.h"

// Each name registered here reappears in the hook line that opens one of the methods below, so a
// renamed or added hook has to change in both places.
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_get_InPath);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_get_OutPath);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_get_IsInited);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_SetUseIn);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_IsUseIn);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_GetAllDependencies);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_LoadBundleAsync);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_LoadBundle);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_IsDependenciesLoading);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_GetBundleAssetByPath);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_GetBundleHash);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_SetLoadBundleAsyncSpeed);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_SetDownloadBundleTimeout);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_dumpAllBundles);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_IE_Init);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_IE_LoadBundleAsset);
KEEL_REGISTER_HOTFIX(BundleMananger, Hotfix0_IE_LoadBundleInfo);

namespace {

constexpr const char* kDomain = "BundleMananger";

// Cuts out each occurrence of RES_END, not just a trailing one. If the ending were ".x", "ui/a.x"
// would become "ui/a" and "a.xb.x" would become "ab".
std::string WithoutResEnd(std::string text) {
  const std::string& end = GameConst::RES_END;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, at))
    text.erase(at, end.size());
  return text;
}

// A key that could name a file outside the folder roots is refused before any path is built from it.
bool KeyAllowed(const std::string& key, const char* what) {
  const std::string problem = engine::BundleKeyProblem(key);
  if (problem.empty()) return true;
  base::Log::Error(kDomain, "{0}: the key \"{1}\" is refused: {2}", what, key, problem);
  return false;
}

void StartOnHost(engine::Routine routine, const char* what) {
  resources_detail::StartOnHost(std::move(routine), kDomain, what);
}

// The comparison is case-sensitive, and an empty URL fails it too.
bool IsWebUrl(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::string BundleMananger::InPath() {
  KEEL_HOTFIX_STATIC(BundleMananger, Hotfix0_get_InPath);
  return engine::World::Current().App().Facts().packagePath + "/";
}

std::string BundleMananger::OutPath() {
  KEEL_HOTFIX_STATIC(BundleMananger, Hotfix0_get_OutPath);
  return engine::World::Current().App().Facts().persistentDataPath + "/";
}

// Returns before the manifest is read; IsInited turns true when the routine ends.
void BundleMananger::Init(bool isFullBag, const FileList& fileList) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_Init, isFullBag, fileList);
  _isFullBag = isFullBag;
  info_dict.clear();
  dependencies_dict.clear();
  for (const auto& [name, info] : fileList) {
    // The flag is true for a file not yet downloaded, which is then read from the package, and
    // false for a downloaded one, which is read from the persistent folder.
    if (info) info_dict[info->key] = !info->downloadDone;
  }
  StartOnHost(IE_Init(), "Init");
}

bool BundleMananger::IsInited() {
  KEEL_HOTFIX(BundleMananger, Hotfix0_get_IsInited);
  return _inited;
}

// Forgets handles and records whatever their counts say; shared pointers held elsewhere keep the
// objects themselves alive. The use-in flags and the load settings survive until they are set
// again.
void BundleMananger::Dispose(bool unloadAll) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_Dispose, unloadAll);
  if (unloadAll && engine::World::CurrentOrNull()) engine::AssetBundle::UnloadAllAssetBundles(true);
  bundleInfo_dict.clear();
  BundleAsset_dict.clear();
  dependencies_dict.clear();
  BundleAsset::ClearCache();
  BundleInfo::ClearCache();
  manifest = nullptr;
  if (unloadAll) manifestBundle_ = nullptr;
  _inited = false;
  // Routines suspended in a request compare this with the value they saved, and so do not store an
  // old result in the new state.
  ++epoch_;
  // Kept for opens that end after this call: RunLoadBundleInfo unloads its late bundle just when
  // the others were unloaded here.
  disposedWithUnload_ = unloadAll;
}

void BundleMananger::SetUseIn(const std::string& key, bool useIn) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_SetUseIn, key, useIn);
  if (!KeyAllowed(key, "SetUseIn")) return;
  info_dict[key] = useIn;
}

// The path is looked up as given, without lower-casing. A key missing from the list takes the Init
// default, so with _isFullBag true an unknown file is looked for in the package.
bool BundleMananger::IsUseIn(const std::string& path) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_IsUseIn, path);
  auto it = info_dict.find(path);
  return it != info_dict.end() ? it->second : _isFullBag;
}

// Returns bare lower-case keys with the requested bundle last. RunLoadBundleAsset relies on that
// order when it takes the last record's bundle as the main one.
std::vector<std::string> BundleMananger::GetAllDependencies(const std::string& path) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_GetAllDependencies, path);
  // The empty result is not cached, so the same call gives the real list once the manifest is
  // there.
  if (!manifest) {
    base::Log::Error("", "错误:manifest 未加载!");
    return {};
  }
  if (auto it = dependencies_dict.find(path); it != dependencies_dict.end()) return it->second;
  std::vector<std::string> list;
  for (const std::string& dependency : manifest->GetAllDependencies(path + GameConst::RES_END)) {
    std::string key = WithoutResEnd(engine::LowerAscii(dependency));
    // A refused dependency is left out and the rest of the list stands.
    if (!KeyAllowed(key, "GetAllDependencies")) continue;
    list.push_back(std::move(key));
  }
  list.push_back(WithoutResEnd(engine::LowerAscii(path)));
  dependencies_dict[path] = list;
  return list;
}

// The path is settled when the record is created, so a later SetUseIn has no effect on a record
// already in the map. No count is taken here; AddDependency does that.
std::shared_ptr<BundleInfo> BundleMananger::RecordOf(const std::string& key) {
  auto it = bundleInfo_dict.find(key);
  if (it != bundleInfo_dict.end()) return it->second;
  std::shared_ptr<BundleInfo> record = BundleInfo::Create();
  record->key = key;
  record->load_path = (IsUseIn(key) ? InPath() : OutPath()) + key + GameConst::RES_END;
  bundleInfo_dict[key] = record;
  return record;
}

// Each call adds one count to the handle, to be given back with Unuse. The handle may come back
// unfinished: the caller waits for isLoaded and then tests mainBundle, which stays null if the
// open failed.
std::shared_ptr<BundleAsset> BundleMananger::LoadBundleAsync(const std::string& path) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_LoadBundleAsync, path);
  const std::string key = engine::LowerAscii(path);
  std::shared_ptr<BundleAsset>& slot = BundleAsset_dict[key];
  if (!slot) {
    slot = BundleAsset::Create();
    slot->key = key;
    // With a refused key the list stays empty, so the routine marks the handle loaded without a
    // bundle and no caller waits for ever.
    if (KeyAllowed(key, "LoadBundleAsync")) {
      for (const std::string& dependency : GetAllDependencies(key)) slot->AddDependency(RecordOf(dependency));
    }
  }
  // The slot is a reference into the map, whose entry can go away; the copy keeps the handle alive
  // regardless.
  std::shared_ptr<BundleAsset> handle = slot;
  handle->Use();
  // Runs again for a handle that is still loading or whose open failed. That opens no file twice,
  // because RunLoadBundleInfo waits for a running open and leaves if it produced a bundle.
  if (!handle->mainBundle) StartOnHost(IE_LoadBundleAsset(handle), "LoadBundleAsync");
  return handle;
}

// Opens the files within the call and returns a finished handle, unless an asynchronous open of
// one of them is already running. dep_parent is merely passed to the hook.
std::shared_ptr<BundleAsset> BundleMananger::LoadBundle(const std::string& path,
                                                        const std::string& dep_parent) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_LoadBundle, path, dep_parent);
  const std::string key = engine::LowerAscii(path);
  std::shared_ptr<BundleAsset>& slot = BundleAsset_dict[key];
  if (!slot) {
    slot = BundleAsset::Create();
    slot->key = key;
  }
  std::shared_ptr<BundleAsset> handle = slot;
  handle->Use();
  // isLoaded means finished, not successful, so mainBundle can be null here.
  if (handle->isLoaded) return handle;
  if (!KeyAllowed(key, "LoadBundle")) {
    handle->isLoaded = true;
    return handle;
  }
  bool openRunning = false;
  for (const std::string& dependency : GetAllDependencies(key)) {
    std::shared_ptr<BundleInfo> record = RecordOf(dependency);
    // Must come before the open: FinishOpen lets go of a record that nobody counts.
    handle->AddDependency(record);
    if (record->isLoading) {
      // An asynchronous open of this file is running: it is left to finish the record.
      openRunning = true;
    } else if (!record->isLoaded) {
      record->isLoading = true;
      engine::Ref<engine::AssetBundle> bundle =
          engine::AssetBundle::LoadFromFile(FileUtils::Mapper(record->load_path));
      if (!bundle) {
        base::Log::Error("", "bundle is no exist, path:{0}\n{1}", record->load_path, Util::GetTraceback());
      }
      record->FinishOpen(bundle);
    }
    // If this record is still being opened elsewhere, its bundle may be null now; the routine
    // started below sets mainBundle again at the end.
    if (dependency == key) {
      handle->load_path = record->load_path;
      handle->mainBundle = record->asset_bundle;
    }
  }
  if (openRunning) {
    // The handle completes once those opens end, as an asynchronous load would.
    StartOnHost(IE_LoadBundleAsset(handle), "LoadBundle");
    return handle;
  }
  handle->isLoaded = true;
  return handle;
}

// Looks records up without creating them, so asking changes no record. Without a manifest the list
// is empty and the answer is false.
bool BundleMananger::IsDependenciesLoading(const std::string& path) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_IsDependenciesLoading, path);
  const std::string key = engine::LowerAscii(path);
  for (const std::string& dependency : GetAllDependencies(key)) {
    auto it = bundleInfo_dict.find(dependency);
    if (it != bundleInfo_dict.end() && it->second->isLoading) return true;
    if (OwedFiles::StillOwed(dependency)) return true;
  }
  return false;
}

// Takes no count, so the caller must not answer it with an Unuse. The result is null if the bundle
// was not requested or its handle has left the map.
std::shared_ptr<BundleAsset> BundleMananger::GetBundleAssetByPath(const std::string& path) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_GetBundleAssetByPath, path);
  auto it = BundleAsset_dict.find(engine::LowerAscii(path));
  return it == BundleAsset_dict.end() ? nullptr : it->second;
}

// The name goes to the manifest unchanged, so it must include RES_END, as RunLoadBundleInfo passes
// it.
engine::Hash128 BundleMananger::GetBundleHash(const std::string& abName) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_GetBundleHash, abName);
  if (!manifest) {
    base::Log::Error("", "manifest 必须存在!!!");
    return {};
  }
  return manifest->GetAssetBundleHash(abName);
}

void BundleMananger::SetLoadBundleAsyncSpeed(int num) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_SetLoadBundleAsyncSpeed, num);
  // With 0, RunLoadBundleAsset would start no record in any frame and never finish.
  _asyncSpeed = std::max(1, num);
}

void BundleMananger::SetDownloadBundleTimeout(int t) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_SetDownloadBundleTimeout, t);
  _downloadBundleTimeout = t;
}

void BundleMananger::dumpAllBundles() {
  KEEL_HOTFIX(BundleMananger, Hotfix0_dumpAllBundles);
}

// A coroutine cannot contain a plain return, so the hook sits in this ordinary function and the
// coroutine body in RunInit. The two IE_ methods below are split the same way.
engine::Routine BundleMananger::IE_Init() {
  KEEL_HOTFIX(BundleMananger, Hotfix0_IE_Init);
  return RunInit();
}

engine::Routine BundleMananger::IE_LoadBundleAsset(std::shared_ptr<BundleAsset> bundleAsset) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_IE_LoadBundleAsset, bundleAsset);
  return RunLoadBundleAsset(std::move(bundleAsset));
}

engine::Routine BundleMananger::IE_LoadBundleInfo(std::shared_ptr<BundleInfo> bundleInfo) {
  KEEL_HOTFIX(BundleMananger, Hotfix0_IE_LoadBundleInfo, bundleInfo);
  return RunLoadBundleInfo(std::move(bundleInfo));
}

// Sets _inited even when bundles are not in use or the manifest could not be read, so that code
// waiting on IsInited goes on. Only a Dispose during the request ends it without that.
engine::Routine BundleMananger::RunInit() {
  // A manifest already loaded is kept, so a second Init without a Dispose between them reads no
  // file.
  if (GameConst::IsUseBundle && !manifest) {
    const std::string& key = GameConst::RES_RESINFO;
    const std::string path =
        FileUtils::Mapper((IsUseIn(key) ? InPath() : OutPath()) + key + GameConst::RES_END);
    const std::uint64_t epoch = epoch_;
    auto request = platform::WebRequest::Get(platform::FileUri(path));
    co_await request->Send();
    if (epoch != epoch_) co_return;  // disposed meanwhile; the next Init reads it again
    std::string problem;
    // Each condition carries out the next step and its branch names the failure, so the chain
    // stops at the first step that fails. An empty problem afterwards means the manifest is
    // loaded.
    if (!request->Succeeded()) {
      problem = request->Error();
    } else if (request->Body().empty()) {
      problem = "the file is empty";
    } else if (auto bytes = FileUtils::DecrpytFileBytes(request->Body()); !bytes) {
      problem = "its file layer does not decode";
    } else if (manifestBundle_ = engine::AssetBundle::LoadFromMemory(std::move(*bytes), path);
               !manifestBundle_) {
      problem = "it is no bundle";
    } else if (manifest = manifestBundle_->LoadAsset<engine::BundleManifest>("BundleManifest"); !manifest) {
      problem = "it holds no asset \"BundleManifest\"";
    }
    request->Dispose();
    if (!problem.empty()) {
      base::Log::Error(kDomain,
                       "the manifest {0} was not read ({1}); every bundle load will find no dependencies",
                       path, problem);
    }
  }
  _inited = true;
}

// Starts the opens in batches to spread the work: five records at an _asyncSpeed of 2 start as 2,
// 2 and 1, a frame apart. It then waits until all of them are finished, including those another
// handle began to open.
engine::Routine BundleMananger::RunLoadBundleAsset(std::shared_ptr<BundleAsset> bundleAsset) {
  // If the handle is recycled during a wait, this number no longer matches, and the routine stops
  // before it marks somebody else's load as done.
  const std::uint64_t generation = bundleAsset->generation;
  // A copy, because recycling may change the handle's list while the routine is suspended.
  const std::vector<std::shared_ptr<BundleInfo>> records = bundleAsset->depList;
  std::size_t next = 0;
  while (next < records.size()) {
    for (int started = 0; started < _asyncSpeed && next < records.size(); ++started) {
      StartOnHost(IE_LoadBundleInfo(records[next++]), "IE_LoadBundleAsset");
    }
    co_await engine::NextFrame();
    if (bundleAsset->generation != generation) co_return;
  }
  auto allFinished = [&] {
    return std::all_of(records.begin(), records.end(), [](const auto& record) { return record->isLoaded; });
  };
  while (!allFinished()) {
    co_await engine::NextFrame();
    if (bundleAsset->generation != generation) co_return;
  }
  // The key's own record is last in the list. The list is empty for a refused key or when there
  // was no manifest, and mainBundle then stays null.
  if (!bundleAsset->depList.empty()) bundleAsset->mainBundle = bundleAsset->depList.back()->asset_bundle;
  bundleAsset->isLoaded = true;
}

// Makes sure one record has had its open attempt. It first waits out an open already running,
// leaves if that gave a bundle, and otherwise makes a new attempt itself.
engine::Routine BundleMananger::RunLoadBundleInfo(std::shared_ptr<BundleInfo> bundleInfo) {
  const std::uint64_t generation = bundleInfo->generation;
  while (bundleInfo->isLoading) {
    co_await engine::NextFrame();
    if (bundleInfo->generation != generation) co_return;
  }
  if (bundleInfo->asset_bundle) co_return;
  const std::string localPath = FileUtils::Mapper(bundleInfo->load_path);
  // No co_await lies between the loop above and this line, so another routine waking in the same
  // frame finds the flag set and waits.
  bundleInfo->isLoading = true;
  const std::uint64_t epoch = epoch_;
  std::string prefix;
  const std::shared_ptr<UpdateFileInfo> owed = OwedFiles::StillOwed(bundleInfo->load_path);
  engine::Ref<engine::AssetBundle> bundle;
  // An owed file goes straight to the download. Any other is tried locally first, and prefix
  // records a failed read for the error message further down.
  if (!owed) {
    auto open = engine::AssetBundle::LoadFromFileAsync(localPath);
    co_await open;
    bundle = open->Bundle();
    if (!bundle) prefix = base::Format("读取过本地文件:{0},", localPath);
  }
  // After a Dispose no download is started, as its result would be dropped anyway.
  if (!bundle && epoch == epoch_) {
    const std::string url = OwedFiles::GetFileDownloadURL(bundleInfo->load_path);
    const std::string hash = GetBundleHash(bundleInfo->key + GameConst::RES_END).ToString();
    // The bytes must be the very file the version list names; without an owed record, the manifest's.
    const std::string expected = owed ? engine::LowerAscii(owed->md5) : hash;
    std::string error;
    // Each failing branch fills error and leaves bundle null, which is what the log line after the
    // request tests.
    if (!IsWebUrl(url)) {
      error = url.empty() ? "no download URL is known" : "only http and https URLs are fetched";
    } else {
      auto request = platform::WebRequest::Get(url);
      request->SetTimeout(_downloadBundleTimeout);
      co_await request->Send();
      if (!request->Succeeded()) {
        error = request->Error();
      } else if (const std::string got = platform::Md5::Hex(request->Body()); got != expected) {
        error = base::Format("the downloaded bytes have the MD5 {0}, not {1}; rejected", got, expected);
      } else if (bundle = engine::AssetBundle::LoadFromMemory(request->Body(), url); !bundle) {
        error = "the downloaded bytes are no bundle";
      }
      // Comes last, after the branches above have read the request's error and body.
      request->Dispose();
    }
    if (!bundle) base::Log::Error("", "{0}直接从远端服务器下载文件:{1} 错误:{2}", prefix, url, error);
  }
  // The generation reveals a recycled record. The epoch reveals a Dispose, which empties the maps
  // without touching the generation of the records in them.
  if (bundleInfo->generation != generation || epoch != epoch_) {
    // The record was forgotten while its open ran; a bundle nobody tracks goes when it was all unloaded.
    if (bundle && disposedWithUnload_) bundle->Unload(true);
    co_return;
  }
  // Called with a null bundle too: the attempt has to end either way, or routines waiting on
  // isLoading would never go on.
  bundleInfo->FinishOpen(bundle);
}
