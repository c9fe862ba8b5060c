/*
 * Gives out loaders that live in the scene and lets callers empty them without destroying them.
 * The common and battle loaders are set in the scene, while UI loaders are added to the pool node
 * on demand and remembered by path in _uiLoadCache. Freeing disposes a loader's contents but
 * leaves its reference in place, so a later request gets the same component.
 */
#include "client/resources/LoadPools.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(LoadPools, "LoadPools")
KEEL_REGISTER_HOTFIX(LoadPools, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_GetCommonLoader);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_GetBatLoader);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_FreeBatLoader);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_GetUILoader);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_FreeUILoader);
KEEL_REGISTER_HOTFIX(LoadPools, Hotfix0_Dispose);

namespace {

constexpr const char* kDomain = "LoadPools";

// The scene's loader, tagged; null (logged) when the scene set none.
UIAssetCom* Tagged(const engine::Ref<UIAssetCom>& loader, const char* tag, const char* method) {
  // The tag is written on each request, so it holds even if something changed it in between.
  if (!loader) {
    base::Log::Error(kDomain, "{0}: the scene set no {1}", method, tag);
    return nullptr;
  }
  loader->SetTagName(tag);
  return loader.Get();
}

}  // namespace

LoadPools::LoadPools() {
  KEEL_HOTFIX_CTOR(LoadPools, c_Hotfix0_ctor);
}

void LoadPools::DescribeFields(engine::FieldList& fields) {
  fields.Add("CommonLoader", &LoadPools::CommonLoader)
      .Add("BatLoader", &LoadPools::BatLoader)
      .Add("UILoaderPoolGO", &LoadPools::UILoaderPoolGO);
}

void LoadPools::OnWake() {
  KEEL_HOTFIX(LoadPools, Hotfix0_OnWake);
  _instance = this;
}

void LoadPools::OnDestroy() {
  KEEL_HOTFIX(LoadPools, Hotfix0_OnDestroy);
  // Clears the instance only if it is still this pool. If A wakes, then B, destroying A leaves B
  // registered.
  if (_instance.Get() == this) _instance.Reset();
}

UIAssetCom* LoadPools::GetCommonLoader() {
  KEEL_HOTFIX(LoadPools, Hotfix0_GetCommonLoader);
  return Tagged(CommonLoader, "CommonLoader", "GetCommonLoader");
}

UIAssetCom* LoadPools::GetBatLoader() {
  KEEL_HOTFIX(LoadPools, Hotfix0_GetBatLoader);
  return Tagged(BatLoader, "BatLoader", "GetBatLoader");
}

void LoadPools::FreeBatLoader() {
  KEEL_HOTFIX(LoadPools, Hotfix0_FreeBatLoader);
  if (BatLoader) BatLoader->Dispose(true);
}

UIAssetCom* LoadPools::GetUILoader(const std::string& path) {
  KEEL_HOTFIX(LoadPools, Hotfix0_GetUILoader, path);
  // A cached reference can be empty when its loader component was destroyed; such a path is
  // treated as new.
  if (auto cached = _uiLoadCache.find(path); cached != _uiLoadCache.end() && cached->second) {
    return cached->second.Get();
  }
  if (!UILoaderPoolGO) {
    base::Log::Error(kDomain, "GetUILoader: the scene set no UILoaderPoolGO; there is no loader for {0}",
                     path);
    return nullptr;
  }
  auto* loader = UILoaderPoolGO->AddComponent<UIAssetCom>();
  loader->SetTagName(path);
  // Overwrites a dead entry for the path, so there is one entry per path.
  _uiLoadCache[path] = loader;
  return loader;
}

void LoadPools::FreeUILoader(const std::string& path) {
  KEEL_HOTFIX(LoadPools, Hotfix0_FreeUILoader, path);
  // Uses find, not the index operator, so freeing an unknown path does nothing and adds no empty
  // entry.
  if (auto cached = _uiLoadCache.find(path); cached != _uiLoadCache.end() && cached->second) {
    cached->second->Dispose(true);
  }
}

void LoadPools::Dispose() {
  KEEL_HOTFIX(LoadPools, Hotfix0_Dispose);
  if (BatLoader) BatLoader->Dispose(true);
  if (CommonLoader) CommonLoader->Dispose(true);
  for (const auto& [path, loader] : _uiLoadCache) {
    // Loaders destroyed since they were cached are skipped.
    if (loader) loader->Dispose(true);
  }
}
