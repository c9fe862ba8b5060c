// The typed loaders of the scripts and the holders, one per asset kind, each running the generic loader
// LoadUtilT::LoadTAsync with its asset type. `path` is the asset's bundle key (any letter case), `name`
// its name inside the bundle (none: the bundle's first asset, and the key is the path alone), `tagName`
// the issuer's label. The request comes back with one count taken on the entry for the issuer; a cached
// asset (or a synchronous load, when `isAsync` is false and every file is local) has completed before
// the call returns.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/resources/ResAssetRequest.h"
#include "script/HotfixSlot.h"

namespace script {
// A forward declaration is enough, as the binder is only passed by reference below; users of the
// loaders need not include the binding headers.
class Binder;
}

// A set of static functions without data members for an instance. The parameters are the same for
// all the loaders, which is what lets one signature serve all the hot-fix slots.
class LoadUtil {
 public:
  using Name = std::optional<std::string>;

  // Also sets the entry's unload function, which destroys the clip when the cache frees the entry.
  static std::shared_ptr<ResAssetRequest> LoadVideoClipAsync(const std::string& path, const Name& name,
                                                             const std::string& tagName,
                                                             DelegateResAssetRequest callback,
                                                             DelegateResAssetRequest willRequestFunc,
                                                             bool isAsync);
  // Delivers the template itself. No node is made from it here; that is left to the issuer.
  static std::shared_ptr<ResAssetRequest> LoadSceneNodeAsync(const std::string& path, const Name& name,
                                                             const std::string& tagName,
                                                             DelegateResAssetRequest callback,
                                                             DelegateResAssetRequest willRequestFunc,
                                                             bool isAsync);
  // Counts add up per call: three requests for one sound raise the entry's refCounter by 3, and it
  // takes three counts given back to undo them.
  static std::shared_ptr<ResAssetRequest> LoadAudioClipAsync(const std::string& path, const Name& name,
                                                             const std::string& tagName,
                                                             DelegateResAssetRequest callback,
                                                             DelegateResAssetRequest willRequestFunc,
                                                             bool isAsync);
  // `tagName` is only stored on the request. It takes no part in the key, so requests with
  // different tags still share one entry.
  static std::shared_ptr<ResAssetRequest> LoadMaterialAsync(const std::string& path, const Name& name,
                                                            const std::string& tagName,
                                                            DelegateResAssetRequest callback,
                                                            DelegateResAssetRequest willRequestFunc,
                                                            bool isAsync);
  // Asks for engine::Texture, the type the loader is instantiated with, so that is the type
  // callers can count on.
  static std::shared_ptr<ResAssetRequest> LoadTexture2DAsync(const std::string& path, const Name& name,
                                                             const std::string& tagName,
                                                             DelegateResAssetRequest callback,
                                                             DelegateResAssetRequest willRequestFunc,
                                                             bool isAsync);
  // `willRequestFunc` is run during the call, before completion, with a null first argument and
  // the request; `callback` is stored in the request for its completion.
  static std::shared_ptr<ResAssetRequest> LoadSkeletonDataAssetAsync(
      const std::string& path, const Name& name, const std::string& tagName, DelegateResAssetRequest callback,
      DelegateResAssetRequest willRequestFunc, bool isAsync);
  // Passing false for `isAsync` is an attempt, not a promise: if the entry is already loading, for
  // example, a routine completes the request later, so check for the asset before using it.
  static std::shared_ptr<ResAssetRequest> LoadTextAsync(const std::string& path, const Name& name,
                                                        const std::string& tagName,
                                                        DelegateResAssetRequest callback,
                                                        DelegateResAssetRequest willRequestFunc,
                                                        bool isAsync);
  // With bundles in use, sprites "x" and "y" of path "a" get the entries "a/x" and "a/y". Each has
  // its own refCounter and its own count on the bundle handle.
  static std::shared_ptr<ResAssetRequest> LoadSpriteAsync(const std::string& path, const Name& name,
                                                          const std::string& tagName,
                                                          DelegateResAssetRequest callback,
                                                          DelegateResAssetRequest willRequestFunc,
                                                          bool isAsync);
  // Loading is all that happens to the collection here; warming it up is a separate step for the
  // issuer.
  static std::shared_ptr<ResAssetRequest> LoadShaderVariantCollectionAsync(
      const std::string& path, const Name& name, const std::string& tagName, DelegateResAssetRequest callback,
      DelegateResAssetRequest willRequestFunc, bool isAsync);
  // A request without a name and one naming the bundle's first asset are two entries: path "fx"
  // gives the key "fx", and with the name "glow" it gives "fx/glow".
  static std::shared_ptr<ResAssetRequest> LoadShaderAsync(const std::string& path, const Name& name,
                                                          const std::string& tagName,
                                                          DelegateResAssetRequest callback,
                                                          DelegateResAssetRequest willRequestFunc,
                                                          bool isAsync);

  using LoaderSignature = std::shared_ptr<ResAssetRequest>(const std::string&, const Name&,
                                                           const std::string&, DelegateResAssetRequest,
                                                           DelegateResAssetRequest, bool);
  // One slot per loader, named after it with the Hotfix0_ prefix. The loaders are static, so the
  // signature has no object parameter, and it must change together with the loaders' parameters.
  KEEL_HOTFIX_SLOT(Hotfix0_LoadVideoClipAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadSceneNodeAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadAudioClipAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadMaterialAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadTexture2DAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadSkeletonDataAssetAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadTextAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadSpriteAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadShaderVariantCollectionAsync, LoaderSignature);
  KEEL_HOTFIX_SLOT(Hotfix0_LoadShaderAsync, LoaderSignature);
};

// A free function, so the class itself does not depend on the binding code.
void RegisterLoadUtilBindings(script::Binder& binder);
