/*
 * Keeps a template node for each key and moves the copies made from it between a free list and an
 * in-use list. AddTemplate records the template both ways, key to node and node id to key, and has
 * PrepTemplate make the inactive holder node. GetInst takes a free copy or makes one; RecycleInst
 * does the reverse, finding the template through _allInst. A key must be added before GetInst can
 * serve it. When a copy is destroyed, its marker calls OnInstDestroy, which drops it from the
 * records.
 */
#include "client/resources/GlobalObjPool.h"

#include <algorithm>

#include "base/Log.h"
#include "client/resources/GlobalObjPoolInst.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GlobalObjPool, "GlobalObjPool")
KEEL_REGISTER_HOTFIX(GlobalObjPool, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_AddTemplate);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_PrepTemplate);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_RemoveTemplate);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_GetInst);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_RecycleInst);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_RecycleInstInChildren);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_RecycleAll);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_OnInstDestroy);
KEEL_REGISTER_HOTFIX(GlobalObjPool, Hotfix0_OnDestroy);

namespace {

constexpr const char* kDomain = "GlobalObjPool";

// Compares node identity, not names, since all copies of a template share one name.
bool Holds(const GlobalObjPool::Instances& list, const engine::Transform& inst) {
  return std::ranges::any_of(list, [&](const auto& held) { return held.Get() == &inst; });
}

void Erase(GlobalObjPool::Instances& list, const engine::Transform& inst) {
  std::erase_if(list, [&](const auto& held) { return held.Get() == &inst; });
}

// A node whose destruction is pending can still be reached through its reference, so an empty
// reference alone is not enough of a test.
bool IsGone(const engine::Ref<engine::Transform>& inst) {
  return !inst || inst->GetNode().IsDestroying();
}

// Looks at direct children only and returns the first match in child order.
engine::Transform* ChildNamed(const engine::Transform& parent, const std::string& name) {
  const engine::Node& node = parent.GetNode();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (node.Child(i)->Name() == name) return &node.Child(i)->GetTransform();
  }
  return nullptr;
}

// Applied to new and reused copies alike, so a template's own offset is not kept: one scaled to 2
// is handed out at scale 1.
void ResetLocalPlacement(engine::Transform& inst) {
  inst.SetLocalPosition(engine::Vector3());
  inst.SetLocalScale(engine::Vector3::One());
  inst.SetLocalRotation(engine::Quaternion());
}

}  // namespace

void GlobalObjPool::TemplateInfo::DescribeFields(engine::RecordFields<TemplateInfo>& fields) {
  fields.Add("key", &TemplateInfo::key).Add("template", &TemplateInfo::template_);
}

GlobalObjPool::GlobalObjPool() {
  KEEL_HOTFIX_CTOR(GlobalObjPool, c_Hotfix0_ctor);
}

void GlobalObjPool::DescribeFields(engine::FieldList& fields) {
  fields.Add("templateList", &GlobalObjPool::templateList);
}

void GlobalObjPool::OnWake() {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_OnWake);
  // A second pool is refused as the instance but still prepares its own templates.
  Singleton<GlobalObjPool>::OnWake();
  // The list is taken out before the loop, and the clear that follows gives the moved-from vector
  // a definite empty state. Entries without a node are skipped; of two entries with the same key,
  // the first is kept and the second is logged.
  std::vector<TemplateInfo> listed = std::move(templateList);
  templateList.clear();
  for (const TemplateInfo& info : listed) {
    if (info.template_) AddTemplate(info.key, info.template_.Get());
  }
}

void GlobalObjPool::OnDestroy() {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_OnDestroy);
  Singleton<GlobalObjPool>::OnDestroy();
  _templates.clear();
  _templateNames.clear();
  _freeList.clear();
  _usingList.clear();
}

void GlobalObjPool::AddTemplate(const std::string& key, engine::Transform* templateNode) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_AddTemplate, key, templateNode);
  // An existing key keeps its template. To replace one, call RemoveTemplate first, which also
  // forgets the old template's copies.
  if (_templates.contains(key)) {
    base::Log::Error("", "Duplicated key: {0}! Abort!", key);
    return;
  }
  if (!templateNode) {
    base::Log::Error(kDomain, "AddTemplate: no template node given for the key {0}", key);
    return;
  }
  _templates[key] = templateNode;
  // The way back from a template id to its key; RecycleInst needs it to find the holder.
  _templateNames[templateNode->InstanceId()] = key;
  // Must come after the template is stored, because PrepTemplate looks it up to set up its lists.
  PrepTemplate(key);
}

void GlobalObjPool::PrepTemplate(const std::string& key) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_PrepTemplate, key);
  // An existing holder means there is nothing left to prepare. This also covers a key prepared
  // before its template was added: the lists are then made by the first access that needs them.
  if (_freeInstRoot.contains(key)) return;
  engine::Node& holder = GetWorld().CreateNode(key);
  holder.SetParent(&GetNode(), false);
  // With the holder inactive, whatever is parked below it stays out of the active scene.
  holder.SetActive(false);
  _freeInstRoot[key] = &holder.GetTransform();
  if (auto found = _templates.find(key); found != _templates.end() && found->second) {
    const std::uint64_t templateId = found->second->InstanceId();
    // The lookup creates the list when there is none, so both lists exist and are empty after
    // this.
    _freeList[templateId].clear();
    _usingList[templateId].clear();
  }
}

void GlobalObjPool::RemoveTemplate(const std::string& key) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_RemoveTemplate, key);
  auto found = _templates.find(key);
  if (found == _templates.end()) return;
  // The key names the template even when its node is gone.
  std::uint64_t templateId = 0;
  for (const auto& [id, name] : _templateNames) {
    if (name == key) templateId = id;
  }
  _templates.erase(found);
  _templateNames.erase(templateId);
  // Walks a temporary copy, because erasing from the map being iterated would invalidate the
  // loop's position.
  for (const auto& [inst, owner] : std::unordered_map(_allInst)) {
    if (owner == templateId) _allInst.erase(inst);
  }
  _freeList.erase(templateId);
  _usingList.erase(templateId);
  if (auto holder = _freeInstRoot.find(key); holder != _freeInstRoot.end()) {
    // By now the copies have left _allInst, so when the free ones are destroyed with the holder,
    // their reports to OnInstDestroy find no owner and change nothing.
    if (holder->second) GetWorld().Destroy(holder->second->GetNode());
    _freeInstRoot.erase(holder);
  }
}

// Returns null, after logging, for an unknown key, a destroyed template node or a failed copy.
engine::Transform* GlobalObjPool::GetInst(const std::string& key, engine::Transform* parent) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_GetInst, key, parent);
  auto found = _templates.find(key);
  if (found == _templates.end()) {
    base::Log::Error("", "Missing key: {0}!", key);
    return nullptr;
  }
  engine::Transform* templateNode = found->second.Get();
  if (!templateNode) {
    base::Log::Error(kDomain, "GetInst: the template node of the key {0} was destroyed", key);
    return nullptr;
  }
  if (parent) {
    // Makes repeated calls for one parent yield one node: a second GetInst with the same key and
    // parent returns the copy placed by the first, without resetting its placement. With a null
    // parent this check is skipped.
    if (engine::Transform* existing = ChildNamed(*parent, templateNode->GetNode().Name())) return existing;
  }
  const std::uint64_t templateId = templateNode->InstanceId();
  // Destroyed entries are purged first, so the list's last element can be used below without
  // another test.
  Instances& free = LiveFreeList(templateId);
  engine::Transform* inst = nullptr;
  if (free.empty()) {
    inst = MakeInstance(*templateNode, parent);
    if (!inst) return nullptr;
  } else {
    inst = free.back().Get();
    free.pop_back();
    // MakeInstance lists a new copy as in use itself; a reused one has to be listed here.
    _usingList[templateId].push_back(inst);
    inst->GetNode().SetParent(parent ? &parent->GetNode() : nullptr, false);
    inst->GetNode().SetActive(true);
  }
  ResetLocalPlacement(*inst);
  return inst;
}

engine::Transform* GlobalObjPool::MakeInstance(engine::Transform& templateNode, engine::Transform* parent) {
  engine::Node* copy = engine::Instantiate(templateNode.GetNode(), parent ? &parent->GetNode() : nullptr);
  if (!copy) {
    base::Log::Error(kDomain, "GetInst: no copy of the template {0} was made", templateNode.GetNode().Name());
    return nullptr;
  }
  // The copy takes the template's exact name because GetInst recognises an existing child by it.
  copy->SetName(templateNode.GetNode().Name());
  // A template may carry the marker already, and its copy then has one. Adding another would
  // report one destruction twice and make RecycleInstInChildren visit the node twice.
  if (!copy->GetComponent<GlobalObjPoolInst>()) copy->AddComponent<GlobalObjPoolInst>();
  engine::Transform& inst = copy->GetTransform();
  _allInst[inst.InstanceId()] = templateNode.InstanceId();
  _usingList[templateNode.InstanceId()].push_back(&inst);
  return &inst;
}

GlobalObjPool::Instances& GlobalObjPool::LiveFreeList(std::uint64_t templateId) {
  Instances& free = _freeList[templateId];
  std::erase_if(free, IsGone);
  return free;
}

void GlobalObjPool::RecycleInst(engine::Transform* inst) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_RecycleInst, inst);
  if (!inst) {
    base::Log::Error(kDomain, "RecycleInst: no instance given");
    return;
  }
  // Finds the template by the instance's id, so the caller needs no key. A node the pool did not
  // make, or one whose template was removed, is logged and left untouched.
  auto owner = _allInst.find(inst->InstanceId());
  if (owner == _allInst.end()) {
    base::Log::Error("", "Missing template for {0}!", inst->GetNode().Name());
    return;
  }
  const std::uint64_t templateId = owner->second;
  Instances& free = _freeList[templateId];
  // A second recycling would list it twice, and two later users would share it.
  if (Holds(free, *inst)) {
    base::Log::Warning(kDomain, "RecycleInst: {0} is free already", inst->GetNode().Name());
    return;
  }
  free.push_back(inst);
  Erase(_usingList[templateId], *inst);
  inst->GetNode().SetActive(false);
  auto key = _templateNames.find(templateId);
  auto holder = key != _templateNames.end() ? _freeInstRoot.find(key->second) : _freeInstRoot.end();
  // Without a live holder the instance stays under its present parent, inactive but still free for
  // reuse.
  if (holder != _freeInstRoot.end() && holder->second)
    inst->GetNode().SetParent(&holder->second->GetNode(), false);
}

void GlobalObjPool::RecycleInstInChildren(engine::Transform* root) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_RecycleInstInChildren, root);
  if (!root) return;
  // Skips the search of the subtree when no template at all has a copy in use.
  const bool anyInUse =
      std::ranges::any_of(_usingList, [](const auto& entry) { return !entry.second.empty(); });
  if (!anyInUse) return;
  for (GlobalObjPoolInst* marker : root->GetNode().GetComponentsInChildren<GlobalObjPoolInst>(true)) {
    RecycleInst(&marker->GetTransform());
  }
}

void GlobalObjPool::RecycleAll(const std::string& key) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_RecycleAll, key);
  auto found = _templates.find(key);
  // A template whose node was destroyed ends the call here, and its copies stay as they are.
  if (found == _templates.end() || !found->second) return;
  const std::uint64_t templateId = found->second->InstanceId();
  // Last first, from a copy: each recycling edits the list.
  const Instances inUse = _usingList[templateId];
  // With A, B, C in use, they are freed as C, B, A. The free list is served from its end, so the
  // next GetInst hands out A again, then B, then C.
  for (auto inst = inUse.rbegin(); inst != inUse.rend(); ++inst) {
    if (!IsGone(*inst)) RecycleInst(inst->Get());
  }
  // Removes the destroyed entries that the loop passed over.
  std::erase_if(_usingList[templateId], IsGone);
}

void GlobalObjPool::OnInstDestroy(engine::Transform* inst) {
  KEEL_HOTFIX(GlobalObjPool, Hotfix0_OnInstDestroy, inst);
  if (!inst) return;
  auto owner = _allInst.find(inst->InstanceId());
  if (owner == _allInst.end()) return;
  // Copied out first, because erasing the entry invalidates the iterator it is read through.
  const std::uint64_t templateId = owner->second;
  _allInst.erase(owner);
  Erase(_usingList[templateId], *inst);
  // A free instance destroyed under its holder must not be handed out again.
  Erase(_freeList[templateId], *inst);
}
