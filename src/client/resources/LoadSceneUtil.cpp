/*
 * Loads and unloads scenes through counted cache entries. LoadSceneAsync finds or creates the
 * entry, takes a reference and either completes the request at once or starts IE_Load, which opens
 * the bundle, waits for the scene and stores it in the entry. UnloadSceneAsync gives one reference
 * back, and the entry's unload function does the actual unloading. Because IE_Load is suspended
 * across frames, it compares generation numbers after its waits, so that it never writes to an
 * entry that has since been put to another use.
 */
#include "client/resources/LoadSceneUtil.h"

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/EditorLoader.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/detail/DevelopmentLoads.h"
#include "client/resources/detail/HostRoutines.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/World.h"

namespace {

constexpr const char* kDomain = "LoadSceneUtil";

// Loading and unloading both build the key here and must agree on it, or an unload would miss its
// entry.
std::string EntryKey(const std::string& sceneName) {
  return "Scene_" + sceneName;
}

engine::SceneManager& Scenes() {
  return engine::World::Current().SceneLoader();
}

// The unload function of every scene entry.
void UnloadScene(engine::Ref<engine::Object> asset) {
  if (auto scene = asset.As<engine::Scene>()) Scenes().Unload(*scene);
}

// A load that obtained no scene still settles its entry (loaded, empty), so that waiters and the game
// start go on and the next request of the scene starts a new load.
void LogNotLoaded(ResAsset& entry, const std::string& sceneName, const std::string& why) {
  base::Log::Error(kDomain, "IE_Load: the scene {0} of the bundle {1} was not loaded: {2}", sceneName,
                   entry.loaded_path, why);
}

}  // namespace

void LoadSceneUtil::Init() {
  // The flag prevents a second subscription when Init is called again.
  if (!_isInited) {
    Scenes().OnSceneLoaded([](engine::Scene&, engine::SceneLoadMode) {});
    Scenes().OnSceneUnloaded([](engine::Scene&) {});
  }
  _isInited = true;
}

std::shared_ptr<ResAssetRequest> LoadSceneUtil::LoadSceneAsync(const std::string& path,
                                                               const std::string& sceneName,
                                                               DelegateResAssetRequest callback,
                                                               engine::SceneLoadMode loadMode) {
  const std::string key = EntryKey(sceneName);
  // The lookup uses the scene name alone, so the path matters only when the entry is created; a
  // later request for a scene in use shares the existing entry.
  std::shared_ptr<ResAsset> entry = ResAssetPool::GetFromUse(key);
  if (!entry) {
    entry = ResAsset::Create(key);
    entry->key = key;
    entry->path = key;
    entry->res_assetName = sceneName;
    // For example, the path "maps" and the scene "Town" give "maps/Town"; with an empty scene name
    // the path is used as it is.
    entry->loaded_path = sceneName.empty() ? path : path + "/" + sceneName;
    entry->unloadResAssetFunc = UnloadScene;
  }
  entry->Use(1);
  std::shared_ptr<ResAssetRequest> request = ResAssetRequest::Create();
  request->resAsset = entry;
  request->callback = std::move(callback);
  // An entry still being loaded has no scene yet either, so it takes this branch too, and IE_Load
  // then waits for the running load.
  if (!entry->res_asset) {
    resources_detail::StartOnHost(IE_Load(request, loadMode), kDomain, "LoadSceneAsync");
  } else {
    // The scene is already there, so the request is completed before this function returns.
    request->Complete(entry->res_asset, request->generation, false);
  }
  return request;
}

bool LoadSceneUtil::UnloadSceneAsync(const std::string& sceneName) {
  std::shared_ptr<ResAsset> entry = ResAssetPool::GetFromUse(EntryKey(sceneName));
  if (!entry) return false;
  // True means a reference was given back, not that the scene is gone: with three users, two
  // remain after this call.
  entry->Unuse(1);
  return true;
}

bool LoadSceneUtil::SetActiveScene(const std::string& sceneName) {
  engine::Scene* scene = Scenes().FindLoaded(sceneName);
  if (!scene) return false;
  engine::World::Current().SetActiveScene(*scene);
  return true;
}

engine::Node* LoadSceneUtil::GetRootSceneNodeByName(const std::string& sceneName, const std::string& goName) {
  engine::Scene* scene = Scenes().FindLoaded(sceneName);
  if (!scene) return nullptr;
  for (engine::Node* root : scene->RootNodes()) {
    if (root->Name() == goName) return root;
  }
  return nullptr;
}

engine::Routine LoadSceneUtil::IE_Load(std::shared_ptr<ResAssetRequest> request,
                                       engine::SceneLoadMode loadMode) {
  // Read before the first wait, so the completion at the end refers to the request as it was when
  // the load began.
  const std::uint64_t requestGeneration = request->generation;
  const std::shared_ptr<ResAsset> entry = request->resAsset;
  if (!entry) co_return;
  const std::uint64_t entryGeneration = entry->generation;
  // Lets one routine load at a time. If that load brought no scene, the first waiter to resume
  // sets isLoading and tries again, while the others keep waiting.
  while (entry->isLoading) {
    co_await engine::EndOfFrame();
    if (entry->generation != entryGeneration) co_return;
  }
  if (!entry->res_asset) {
    entry->isLoading = true;
    entry->isLoaded = false;
    const std::string bundleKey = entry->loaded_path;
    const std::string sceneName = entry->res_assetName;
    std::shared_ptr<engine::SceneLoadOperation> load;
    if (GameConst::IsUseBundle) {
      BundleMananger& manager = BundleMananger::Instance();
      if (!manager.IsInited()) {
        base::Log::Warning(kDomain,
                           "IE_Load: {0} was asked for before the bundle manager was initialised; not loaded",
                           entry->key);
        entry->isLoading = false;
        co_return;
      }
      // The entry holds the bundle handle from here on, which keeps the bundle counted for as long
      // as the entry needs it.
      entry->HoldBundle(manager.LoadBundleAsync(bundleKey));
      const std::shared_ptr<BundleAsset> handle = entry->bundleAsset;
      const std::uint64_t handleGeneration = handle->generation;
      // Also ends when the handle's generation changes, since its isLoaded flag would then speak
      // for a different use of the handle.
      while (!handle->isLoaded && handle->generation == handleGeneration) {
        co_await engine::EndOfFrame();
        if (entry->generation != entryGeneration) co_return;
      }
      // Leaving the loop does not prove success: the handle may have been reused, or may have
      // finished without a bundle.
      if (handle->generation == handleGeneration && handle->mainBundle) {
        load = Scenes().LoadAsync(sceneName, loadMode);
      } else {
        LogNotLoaded(*entry, sceneName, "its bundle did not open");
      }
    } else {
      co_await engine::WaitSeconds(resources_detail::DevelopmentLoadDelay());
      if (entry->generation != entryGeneration) co_return;
      load = EditorLoader::LoadSceneInEditorAsync(bundleKey, loadMode);
      if (!load)
        LogNotLoaded(*entry, sceneName, "bundles are off and the development loader loads no scenes");
    }
    if (load) {
      while (!load->IsDone()) {
        co_await engine::EndOfFrame();
        // Stopping here leaves the entry alone, flags included, because they now belong to its new
        // use.
        if (entry->generation != entryGeneration) co_return;
      }
      if (load->Failed()) LogNotLoaded(*entry, sceneName, load->Error());
      entry->res_asset = load->GetScene();
    }
  }
  // Reached after success, after a logged failure and by waiters that found the scene loaded.
  // Clearing isLoading is what releases the other waiters.
  entry->isLoading = false;
  entry->isLoaded = true;
  request->Complete(entry->res_asset, requestGeneration, false);
}
