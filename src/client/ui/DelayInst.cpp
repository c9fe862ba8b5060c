/*
 * Spreads the creation of listed nodes over frames through a routine begun in OnStart. Each step
 * copies a template, optionally puts the copy in its anchor's place, reports it through
 * onLoadComplete and records it in _loadedInst. TryReload later walks that record to repeat the
 * reports without creating anything. ReplaceParent also keeps the status lists of an
 * ExcludeActiveGO on the same node pointing at live nodes.
 */
#include "client/ui/DelayInst.h"

#include <algorithm>

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Instantiate.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(DelayInst, "DelayInst")
KEEL_REGISTER_HOTFIX(DelayInst, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(DelayInst, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(DelayInst, Hotfix0_TryReload);
KEEL_REGISTER_HOTFIX(DelayInst, Hotfix0_LoadInst);
KEEL_REGISTER_HOTFIX(DelayInst, Hotfix0_ReplaceParent);

void DelayInst::LoadInfo::DescribeFields(engine::RecordFields<LoadInfo>& fields) {
  fields.Add("template", &LoadInfo::template_)
      .Add("anchorTrans", &LoadInfo::anchorTrans)
      .Add("replace", &LoadInfo::replace);
}

DelayInst::DelayInst() {
  KEEL_HOTFIX_CTOR(DelayInst, c_Hotfix0_ctor);
}

void DelayInst::DescribeFields(engine::FieldList& fields) {
  fields.Add("autoLoad", &DelayInst::autoLoad).Add("loadList", &DelayInst::loadList);
}

void DelayInst::OnStart() {
  KEEL_HOTFIX(DelayInst, Hotfix0_OnStart);
  if (loadList.empty()) return;
  // Looked up before the routine starts, because ReplaceParent relies on it to update the status
  // lists.
  _ctrlCom = GetNode().GetComponent<ExcludeActiveGO>();
  StartRoutine(LoadNodes());
}

engine::Routine DelayInst::LoadNodes() {
  // The routine works on its own copy of the list, since loadList may change while it is suspended
  // between frames.
  const std::vector<LoadInfo> entries = loadList;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Waiting at the top of the loop puts even the first copy a frame after OnStart; a skipped
    // entry still uses up its frame.
    co_await engine::NextFrame();
    const LoadInfo& entry = entries[i];
    if (!entry.template_ || !entry.anchorTrans) {
      base::Log::Error("DelayInst", "{0}: entry {1} of loadList lacks its template or anchor",
                       ExpandTransform::GetPath(&GetTransform()), i);
      continue;
    }
    engine::Transform* anchor = entry.anchorTrans.Get();
    // With replace the copy becomes the anchor's sibling, otherwise its child. The parent is
    // fetched here, before ReplaceParent destroys the anchor.
    engine::Node* parent = entry.replace ? anchor->GetNode().Parent() : &anchor->GetNode();
    engine::Node* copy = engine::Instantiate(*entry.template_, parent);
    if (!copy) continue;
    // A replacing copy takes the anchor's name, so lookups by that name can still find a node
    // there.
    copy->SetName(entry.replace ? anchor->GetNode().Name() : entry.template_->Name());
    if (entry.replace) ReplaceParent(&copy->GetTransform(), anchor);
    // Raised after the replacement, so listeners see the copy already positioned; a missing parent
    // is reported as an empty name.
    if (onLoadComplete) onLoadComplete(copy->Name(), parent ? parent->Name() : std::string());
    _loadedInst.emplace_back(&copy->GetTransform());
  }
}

void DelayInst::ReplaceParent(engine::Transform* newInst, engine::Transform* parent) {
  KEEL_HOTFIX(DelayInst, Hotfix0_ReplaceParent, newInst, parent);
  if (!newInst || !parent) return;
  engine::Node& anchor = parent->GetNode();
  engine::Node& copy = newInst->GetNode();
  newInst->SetPosition(parent->Position());
  copy.SetActive(anchor.ActiveSelf());
  if (_ctrlCom) {
    for (ExcludeActiveGO::Stat2SceneNodes& status : _ctrlCom->statusList) {
      // Each mention of the anchor becomes the copy. Otherwise the lists would go on referring to
      // the destroyed node, and a status change would not reach the copy.
      std::replace(status.sceneNodes.begin(), status.sceneNodes.end(), engine::Ref<engine::Node>(&anchor),
                   engine::Ref<engine::Node>(&copy));
    }
  }
  GetWorld().Destroy(anchor);
}

void DelayInst::TryReload() {
  KEEL_HOTFIX(DelayInst, Hotfix0_TryReload);
  if (!autoLoad) {
    base::Log::Error("DelayInst", "TryReload is design for auto loading only!");
    return;
  }
  for (const engine::Ref<engine::Transform>& inst : _loadedInst) {
    // Copies that have since been destroyed are passed over.
    if (!inst || !onLoadComplete) continue;
    engine::Node* parent = inst->GetNode().Parent();
    onLoadComplete(inst->GetNode().Name(), parent ? parent->Name() : std::string());
  }
}

// Kept for the scripts that call it: loading by key is not part of this component.
void DelayInst::LoadInst(const std::string& key) {
  KEEL_HOTFIX(DelayInst, Hotfix0_LoadInst, key);
}
