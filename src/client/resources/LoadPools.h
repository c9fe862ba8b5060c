// Hands out the shared UI loaders of a scene: the common loader, the battle loader, and one loader per UI
// path, made on first request on the pool node and reused after it was freed. The constructor and every
// method carry hot-fix hooks.
#pragma once

#include <string>
#include <unordered_map>

#include "client/resources/UIAssetCom.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class LoadPools : public engine::Component {
  KEEL_COMPONENT(LoadPools, engine::Component)

 public:
  LoadPools();
  static void DescribeFields(engine::FieldList& fields);

  // The pool that woke last; null once it is destroyed.
  static LoadPools* Instance() { return _instance.Get(); }

  UIAssetCom* GetCommonLoader();
  UIAssetCom* GetBatLoader();
  void FreeBatLoader();
  // The loader of a UI path, tagged with the path; null (logged) when the scene set no pool node.
  UIAssetCom* GetUILoader(const std::string& path);
  // Gives back everything the path's loader holds; the loader stays cached for the next GetUILoader.
  void FreeUILoader(const std::string& path);
  // Frees the battle loader, the common loader and every cached UI loader; the cache keeps them.
  void Dispose();

  // Set in the scene.
  engine::Ref<UIAssetCom> CommonLoader;
  engine::Ref<UIAssetCom> BatLoader;
  engine::Ref<engine::Node> UILoaderPoolGO;
  std::unordered_map<std::string, engine::Ref<UIAssetCom>> _uiLoadCache;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetCommonLoader, UIAssetCom*(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetBatLoader, UIAssetCom*(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_FreeBatLoader, void(LoadPools*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetUILoader, UIAssetCom*(LoadPools*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_FreeUILoader, void(LoadPools*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(LoadPools*));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<LoadPools> _instance;
};

void RegisterLoadPoolsBindings(script::Binder& binder);
