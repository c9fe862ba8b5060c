/*
 * Fixes the asset type for one generic loader, so that callers outside C++ templates can ask for
 * an asset by kind. Each method first passes its arguments to its hot-fix hook, then calls
 * LoadUtilT::LoadTAsync with the matching engine type and returns the request that comes back. The
 * methods keep no state of their own: the cache entry, its count and the load belong to
 * LoadTAsync. Only the video loader adds a step, as it leaves on the entry a function that
 * destroys the clip.
 */
#include "client/resources/LoadUtil.h"

#include "client/config/GameConst.h"
#include "client/resources/LoadUtilT.h"
#include "engine/assets/AssetStore.h"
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
#include "script/HotfixRegistry.h"

// Each line registers one slot of the class by name. A new loader needs three things under the
// same slot name: the slot in the class, a line here, and the hook at the top of its body.
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadVideoClipAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadSceneNodeAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadAudioClipAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadMaterialAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadTexture2DAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadSkeletonDataAssetAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadTextAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadSpriteAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadShaderVariantCollectionAsync);
KEEL_REGISTER_HOTFIX(LoadUtil, Hotfix0_LoadShaderAsync);

namespace {

// A clip's movie bytes go with its entry: the cache frees the entry, and the clip with it.
void DestroyVideoClip(engine::Ref<engine::Object> asset) {
  // The entry hands over a plain engine::Object, so the clip type has to be recovered, and the
  // result is tested before it is dereferenced.
  auto clip = asset.As<engine::VideoClip>();
  // Only a clip read out of a bundle is destroyed. In development mode the clip came from
  // EditorLoader and is left alone.
  if (clip && GameConst::IsUseBundle) engine::DestroyAsset(*clip);
}

}  // namespace

// Starts the load, then sets the unload function on the shared entry rather than on the request.
// One video request is therefore enough for all issuers of that key, and a repeat for a cached
// clip just stores the same function again.
std::shared_ptr<ResAssetRequest> LoadUtil::LoadVideoClipAsync(const std::string& path, const Name& name,
                                                              const std::string& tagName,
                                                              DelegateResAssetRequest callback,
                                                              DelegateResAssetRequest willRequestFunc,
                                                              bool isAsync) {
  // The hook must come before the load: it is given callback and willRequestFunc by name, and the
  // std::move calls below leave them without a usable value.
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadVideoClipAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  std::shared_ptr<ResAssetRequest> request = LoadUtilT::LoadTAsync<engine::VideoClip>(
      path, name, tagName, std::move(callback), std::move(willRequestFunc), isAsync);
  // The entry is tested again because callbacks run inside LoadTAsync can reach the request before
  // it is returned. The clip may be loaded already or still on its way; the function is set in
  // both cases.
  if (request->resAsset) request->resAsset->unloadResAssetFunc = DestroyVideoClip;
  return request;
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadSceneNodeAsync(const std::string& path, const Name& name,
                                                              const std::string& tagName,
                                                              DelegateResAssetRequest callback,
                                                              DelegateResAssetRequest willRequestFunc,
                                                              bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadSceneNodeAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // The type argument does two jobs further down: its kKind tells the bundle which kind to read,
  // and it selects the EditorLoader::LoadInEditor instance used in development mode.
  return LoadUtilT::LoadTAsync<engine::NodeTemplate>(path, name, tagName, std::move(callback),
                                                     std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadAudioClipAsync(const std::string& path, const Name& name,
                                                              const std::string& tagName,
                                                              DelegateResAssetRequest callback,
                                                              DelegateResAssetRequest willRequestFunc,
                                                              bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadAudioClipAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // A request comes back even when the sound cannot be loaded. Failure shows as a null asset in
  // the request, not as a null return value, so callers must look there.
  return LoadUtilT::LoadTAsync<engine::AudioClip>(path, name, tagName, std::move(callback),
                                                  std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadMaterialAsync(const std::string& path, const Name& name,
                                                             const std::string& tagName,
                                                             DelegateResAssetRequest callback,
                                                             DelegateResAssetRequest willRequestFunc,
                                                             bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadMaterialAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // The material in the entry is one shared object: two requests of the same key get the same
  // reference, so a property changed through one is seen through the other.
  return LoadUtilT::LoadTAsync<engine::Material>(path, name, tagName, std::move(callback),
                                                 std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadTexture2DAsync(const std::string& path, const Name& name,
                                                              const std::string& tagName,
                                                              DelegateResAssetRequest callback,
                                                              DelegateResAssetRequest willRequestFunc,
                                                              bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadTexture2DAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  return LoadUtilT::LoadTAsync<engine::Texture>(path, name, tagName, std::move(callback),
                                                std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadSkeletonDataAssetAsync(
    const std::string& path, const Name& name, const std::string& tagName, DelegateResAssetRequest callback,
    DelegateResAssetRequest willRequestFunc, bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadSkeletonDataAssetAsync, path, name, tagName, callback,
                     willRequestFunc, isAsync);
  // Both callbacks arrive by value, so they can be moved on without copying what they capture;
  // nothing after this statement may use them.
  return LoadUtilT::LoadTAsync<engine::SkeletonData>(path, name, tagName, std::move(callback),
                                                     std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadTextAsync(const std::string& path, const Name& name,
                                                         const std::string& tagName,
                                                         DelegateResAssetRequest callback,
                                                         DelegateResAssetRequest willRequestFunc,
                                                         bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadTextAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // What arrives is the TextAsset object, not a string. It stays reachable through the entry, so
  // an issuer that keeps using it should hold on to its count.
  return LoadUtilT::LoadTAsync<engine::TextAsset>(path, name, tagName, std::move(callback),
                                                  std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadSpriteAsync(const std::string& path, const Name& name,
                                                           const std::string& tagName,
                                                           DelegateResAssetRequest callback,
                                                           DelegateResAssetRequest willRequestFunc,
                                                           bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadSpriteAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // If a second request for the same sprite comes while the first is loading, its routine waits
  // for the entry and then completes with the asset that the first one stored.
  return LoadUtilT::LoadTAsync<engine::Sprite>(path, name, tagName, std::move(callback),
                                               std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadShaderVariantCollectionAsync(
    const std::string& path, const Name& name, const std::string& tagName, DelegateResAssetRequest callback,
    DelegateResAssetRequest willRequestFunc, bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadShaderVariantCollectionAsync, path, name, tagName, callback,
                     willRequestFunc, isAsync);
  return LoadUtilT::LoadTAsync<engine::ShaderVariantCollection>(path, name, tagName, std::move(callback),
                                                                std::move(willRequestFunc), isAsync);
}

std::shared_ptr<ResAssetRequest> LoadUtil::LoadShaderAsync(const std::string& path, const Name& name,
                                                           const std::string& tagName,
                                                           DelegateResAssetRequest callback,
                                                           DelegateResAssetRequest willRequestFunc,
                                                           bool isAsync) {
  KEEL_HOTFIX_STATIC(LoadUtil, Hotfix0_LoadShaderAsync, path, name, tagName, callback, willRequestFunc,
                     isAsync);
  // The cache key holds no asset kind. An asset already stored under the key is handed back as it
  // is, whichever loader stored it, so one path and name should be used with one loader only.
  return LoadUtilT::LoadTAsync<engine::Shader>(path, name, tagName, std::move(callback),
                                               std::move(willRequestFunc), isAsync);
}
