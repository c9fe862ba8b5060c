/*
 * Serves asset requests from shared cache entries and loads what is missing. LoadTAsync finds or
 * registers the entry, counts it, announces the request and completes it from the cache, through
 * TryLoadSync or through the IE_Load routine. The entry's isLoading flag makes later routines wait
 * for the one that loads, and its generation is compared after each wait, so that a recycled entry
 * is left alone. The template bodies live here, so other sources link against the instantiations
 * at the end.
 */
#include "client/resources/LoadUtilT.h"

#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/EditorLoader.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/detail/DevelopmentLoads.h"
#include "client/resources/detail/HostRoutines.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/assets/Shader.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/assets/VideoClip.h"
#include "engine/bundles/AssetBundle.h"

namespace {

constexpr const char* kDomain = "LoadUtil";

// The asset's name inside the bundle: an empty name stands for the bundle's first asset.
std::string AssetNameIn(const engine::AssetBundle& bundle, const std::string& name) {
  if (!name.empty()) return name;
  // A bundle that lists no assets gives an empty name, and the lookup is still made with it.
  const std::vector<std::string> names = bundle.GetAllAssetNames();
  return names.empty() ? std::string() : names.front();
}

// `head` is the message up to "类型": "bundle Sync加载", "bundle 加载".
void LogMissing(std::string_view head, engine::AssetKind kind, const ResAsset& entry) {
  const std::string_view type = engine::AssetKindName(kind);
  // The head becomes part of the format string, so it must hold no braces. The traceback is
  // argument 2 without an asset name and argument 3 with one.
  std::string text(head);
  if (entry.res_assetName.empty()) {
    text += "类型 {0} 为null  path = {1} \nLuaTraceback:\n{2}";
    base::Log::Error("", text, type, entry.loaded_path, GameLua::GetTraceback());
  } else {
    text += "类型 {0} 为null  path = {1} assetName:{2} \nLuaTraceback:\n{3}";
    base::Log::Error("", text, type, entry.loaded_path, entry.res_assetName, GameLua::GetTraceback());
  }
}

// Needs request->resAsset to be set. The description is a lambda, so its text is built only when
// asked for.
void Announce(const std::shared_ptr<ResAssetRequest>& request, const DelegateResAssetRequest& willRequest) {
  base::CallLogged(
      kDomain, [&] { willRequest(nullptr, request); },
      [&] { return "the will-request callback of " + request->resAsset->key; });
}

}  // namespace

template <class T>
std::shared_ptr<ResAssetRequest> LoadUtilT::LoadTAsync(
    const std::string& path, const std::optional<std::string>& name, const std::string& tagName,
    DelegateResAssetRequest callback, DelegateResAssetRequest willRequestFunc, bool isAsync) {
  std::string key = path;
  // Path "a/b" with name "c" gives the key "a/b/c". Bundles are then opened by "a/b", while
  // development mode loads by the whole key.
  if (name) key += "/" + *name;
  const std::string& loadPath = GameConst::IsUseBundle ? path : key;
  std::shared_ptr<ResAsset> entry = ResAssetPool::GetFromUse(key);
  if (!entry) {
    // Create may hand out a recycled entry, so the fields that describe this asset are written
    // afresh.
    entry = ResAsset::Create(key);
    entry->res_assetName = name.value_or(std::string());
    entry->key = key;
    entry->loaded_path = loadPath;
    entry->path = key;
    entry->isLoaded = false;
  }
  // Counted before any callback runs. A callback that gives the count back takes 1 to 0; if it ran
  // first, Unuse would stop at 0 and this line would leave a stray 1.
  entry->Use(1);
  std::shared_ptr<ResAssetRequest> request = ResAssetRequest::Create();
  request->resAsset = entry;
  request->tagName = tagName;
  request->callback = std::move(callback);
  request->willRequestCallback = willRequestFunc;
  // Lets the issuer see the request before it can complete, as completion may come before this
  // call returns. That is why the function was copied into the request and not moved.
  if (willRequestFunc) Announce(request, willRequestFunc);
  if (entry->res_asset) {
    request->Complete(entry->res_asset, request->generation);
    return request;
  }
  if (!isAsync) TryLoadSync<T>(request);
  // The asset decides, not the result of TryLoadSync: whatever the reason it is still missing, a
  // routine takes over.
  if (!entry->res_asset) resources_detail::StartOnHost(IE_Load<T>(request), kDomain, "LoadTAsync");
  return request;
}

template <class T>
bool LoadUtilT::TryLoadSync(const std::shared_ptr<ResAssetRequest>& request) {
  const std::shared_ptr<ResAsset> entry = request->resAsset;
  // A routine already owns this load, so a second one is not started beside it.
  if (!entry || entry->isLoading) return false;
  if (!entry->res_asset) {
    if (GameConst::IsUseBundle) {
      BundleMananger& manager = BundleMananger::Instance();
      // Checked before the bundle is opened, so backing out here leaves no count on a handle.
      if (manager.IsDependenciesLoading(entry->loaded_path)) return false;
      // The handle stays held even if the load fails below. If the routine then gets the same
      // handle, HoldBundle gives the second count back: 1, 2, then 1 again.
      entry->HoldBundle(manager.LoadBundle(entry->loaded_path, std::string()));
      const engine::Ref<engine::AssetBundle> bundle = entry->bundleAsset->mainBundle;
      if (!bundle) return false;
      entry->res_asset = bundle->LoadAsset(AssetNameIn(*bundle, entry->res_assetName), T::kKind);
      if (!entry->res_asset) {
        LogMissing("bundle Sync加载", T::kKind, *entry);
        return false;
      }
    } else {
      entry->res_asset = EditorLoader::LoadInEditor<T>(entry->loaded_path);
      if (!entry->res_asset) {
        base::Log::Error("", "Sync加载类型 {0} 为null  path = {1} \nLuaTraceback:\n{2}",
                         engine::AssetKindName(T::kKind), entry->loaded_path, GameLua::GetTraceback());
        return false;
      }
    }
  }
  entry->isLoading = false;
  entry->isLoaded = true;
  request->Complete(entry->res_asset, request->generation);
  return true;
}

template <class T>
engine::Routine LoadUtilT::IE_Load(std::shared_ptr<ResAssetRequest> request) {
  // Read before the first wait, so that Complete is told which use of the request this routine was
  // started for.
  const std::uint64_t requestGeneration = request->generation;
  const std::shared_ptr<ResAsset> entry = request->resAsset;
  if (!entry) co_return;
  // The entry outlives the routine's waits unless the cache was disposed and the object recycled.
  const std::uint64_t entryGeneration = entry->generation;
  // After a failed load the asset is still null, and the first waiter to resume makes its own
  // attempt. No wait lies between this test and setting isLoading, so the other waiters stay here.
  while (entry->isLoading) {
    co_await engine::NextFrame();
    if (entry->generation != entryGeneration) co_return;
  }
  if (!entry->res_asset) {
    entry->isLoading = true;
    entry->isLoaded = false;
    const std::string loadPath = entry->loaded_path;
    if (GameConst::IsUseBundle) {
      BundleMananger& manager = BundleMananger::Instance();
      if (!manager.IsInited()) {
        base::Log::Warning(kDomain,
                           "IE_Load: {0} was asked for before the bundle manager was initialised; not loaded",
                           entry->key);
        // Cleared so that waiting routines can move on and a later request can try again.
        entry->isLoading = false;
        co_return;
      }
      entry->HoldBundle(manager.LoadBundleAsync(loadPath));
      const std::shared_ptr<BundleAsset> handle = entry->bundleAsset;
      const std::uint64_t handleGeneration = handle->generation;
      // The handle can be recycled as well; a changed generation ends the wait, and the bundle
      // then counts as null.
      while (!handle->isLoaded && handle->generation == handleGeneration) {
        co_await engine::NextFrame();
        // Leaves isLoading as it is, since the flag now belongs to the entry's next life.
        if (entry->generation != entryGeneration) co_return;
      }
      const engine::Ref<engine::AssetBundle> bundle =
          handle->generation == handleGeneration ? handle->mainBundle : nullptr;
      if (bundle) {
        auto load = bundle->LoadAssetAsync(AssetNameIn(*bundle, entry->res_assetName), T::kKind);
        co_await load;
        if (entry->generation != entryGeneration) co_return;
        entry->res_asset = load->GetAsset();
      }
      // Only logged: the routine goes on and completes the request with a null asset.
      if (!entry->res_asset) LogMissing("bundle 加载", T::kKind, *entry);
    } else {
      co_await engine::WaitSeconds(resources_detail::DevelopmentLoadDelay());
      if (entry->generation != entryGeneration) co_return;
      entry->res_asset = EditorLoader::LoadInEditor<T>(loadPath);
      if (!entry->res_asset) {
        base::Log::Error("", "加载类型 {0} 为null  path = {1} \nLuaTraceback:\n{2}",
                         engine::AssetKindName(T::kKind), loadPath, GameLua::GetTraceback());
      }
    }
  }
  // Reached after a failed load too, so isLoaded means that an attempt has ended; test res_asset
  // to learn whether there is an asset.
  entry->isLoading = false;
  entry->isLoaded = true;
  request->Complete(entry->res_asset, requestGeneration);
}

// Each asset type needs a line below, or the loader that uses it fails to link.
#define KEEL_LOAD_UTIL_T(T)                                                                               \
  template std::shared_ptr<ResAssetRequest> LoadUtilT::LoadTAsync<T>(                                     \
      const std::string&, const std::optional<std::string>&, const std::string&, DelegateResAssetRequest, \
      DelegateResAssetRequest, bool);                                                                     \
  template bool LoadUtilT::TryLoadSync<T>(const std::shared_ptr<ResAssetRequest>&);                       \
  template engine::Routine LoadUtilT::IE_Load<T>(std::shared_ptr<ResAssetRequest>);

KEEL_LOAD_UTIL_T(engine::VideoClip)
KEEL_LOAD_UTIL_T(engine::NodeTemplate)
KEEL_LOAD_UTIL_T(engine::AudioClip)
KEEL_LOAD_UTIL_T(engine::Material)
KEEL_LOAD_UTIL_T(engine::Texture)
KEEL_LOAD_UTIL_T(engine::SkeletonData)
KEEL_LOAD_UTIL_T(engine::TextAsset)
KEEL_LOAD_UTIL_T(engine::Sprite)
KEEL_LOAD_UTIL_T(engine::ShaderVariantCollection)
KEEL_LOAD_UTIL_T(engine::Shader)
