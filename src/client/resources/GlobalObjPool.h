// A pool of scene-node instances per named template, for the scripts: instances are handed out, put
// back inactive under a holder node of their template, and handed out again instead of being made
// anew. Each instance carries a GlobalObjPoolInst that reports its destruction. An instance is never
// handed to two users, nor once destroyed. Every method and the constructor carry hot-fix hooks.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/core/Singleton.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class GlobalObjPool : public Singleton<GlobalObjPool> {
  KEEL_COMPONENT(GlobalObjPool, Singleton<GlobalObjPool>)

 public:
  // A template set in the scene under its key.
  struct TemplateInfo {
    std::string key;
    engine::Ref<engine::Transform> template_;  // "template" in files

    static void DescribeFields(engine::RecordFields<TemplateInfo>& fields);
  };
  using Instances = std::vector<engine::Ref<engine::Transform>>;

  GlobalObjPool();
  static void DescribeFields(engine::FieldList& fields);

  void AddTemplate(const std::string& key, engine::Transform* templateNode);
  void PrepTemplate(const std::string& key);
  // Instances in use stay in the scene, no longer known to the pool; free ones go with the holder.
  void RemoveTemplate(const std::string& key);
  // A free instance of the key's template, or a new copy, under `parent`, active and at local origin
  // with unit scale and no rotation. A child of `parent` named like the template is returned as it is.
  engine::Transform* GetInst(const std::string& key, engine::Transform* parent);
  // Back to the free list, inactive under its template's holder. An instance already free stays as it is.
  void RecycleInst(engine::Transform* inst);
  void RecycleInstInChildren(engine::Transform* root);
  void RecycleAll(const std::string& key);
  void OnInstDestroy(engine::Transform* inst);

  // Consumed when the pool wakes.
  std::vector<TemplateInfo> templateList;

  // Nodes are keyed by instance id: an id is never reused, so a destroyed node cannot stand for a new one.
  std::unordered_map<std::string, engine::Ref<engine::Transform>> _templates;
  std::unordered_map<std::uint64_t, std::string> _templateNames;
  std::unordered_map<std::string, engine::Ref<engine::Transform>> _freeInstRoot;
  // By template; the last free instance is handed out first.
  std::unordered_map<std::uint64_t, Instances> _freeList;
  std::unordered_map<std::uint64_t, Instances> _usingList;
  // Instance id to the id of its template.
  std::unordered_map<std::uint64_t, std::uint64_t> _allInst;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GlobalObjPool*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(GlobalObjPool*));
  KEEL_HOTFIX_SLOT(Hotfix0_AddTemplate, void(GlobalObjPool*, const std::string&, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_PrepTemplate, void(GlobalObjPool*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveTemplate, void(GlobalObjPool*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetInst,
                   engine::Transform*(GlobalObjPool*, const std::string&, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_RecycleInst, void(GlobalObjPool*, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_RecycleInstInChildren, void(GlobalObjPool*, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_RecycleAll, void(GlobalObjPool*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_OnInstDestroy, void(GlobalObjPool*, engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(GlobalObjPool*));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  // The template's free instances without those destroyed meanwhile (a deferred destroy, or a node
  // whose marker never woke and so never reported).
  Instances& LiveFreeList(std::uint64_t templateId);
  engine::Transform* MakeInstance(engine::Transform& templateNode, engine::Transform* parent);
};

void RegisterGlobalObjPoolBindings(script::Binder& binder);
