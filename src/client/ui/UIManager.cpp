/*
 * Holds the UI layer roots, copies templates under them and moves subtrees into a layer's sorting
 * layer. OnWake publishes the manager as the current instance and as the source of layer roots,
 * and caches each root's canvas in the static _uirootlist. The instance methods read uirootlist
 * and otherslist directly, while AdjustRenderOrder is static and reads the cached canvases, so a
 * manager has to wake before it can work.
 */
#include "client/ui/UIManager.h"

#include <cstddef>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/resources/UIAssetCom.h"
#include "client/ui/RenderCollector.h"
#include "client/ui/RenderOrder.h"
#include "client/ui/UIUtil.h"
#include "engine/Fields.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIManager, "UIManager")
KEEL_REGISTER_HOTFIX(UIManager, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_InstantiateSceneNodeInID);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_InstantiateSceneNodeTrans);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_OnlyLoadUI);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_GetRoot);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_GetOthers);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_GetOthersByName);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_AdjustRenderOrderRelative);
KEEL_REGISTER_HOTFIX(UIManager, Hotfix0_AdjustRenderOrder);

namespace {

void LogNoEntry(const char* method, const char* listName, int index, std::size_t size) {
  base::Log::Error("UIManager", "{0}: {1} has no entry {2} (it holds {3})\n{4}", method, listName, index,
                   size, Util::GetTraceback());
}

// Logs only an index out of range. An empty reference at a valid index comes back as null without
// a log, so a caller that must report it has to tell the two cases apart.
template <class T>
T* Entry(const std::vector<engine::Ref<T>>& list, int index, const char* method, const char* listName) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    LogNoEntry(method, listName, index, list.size());
    return nullptr;
  }
  return list[static_cast<std::size_t>(index)].Get();
}

// A copy of `tmp` under `parent` whose loader is tagged with the template's name.
engine::Node* TaggedCopy(engine::Node& tmp, engine::Node* parent) {
  engine::Node* copy = engine::Instantiate(tmp, parent);
  if (!copy) return nullptr;
  // The tag is optional: a copy without a loader is returned as it is.
  if (auto* loader = UIUtil::GetComponent<UIAssetCom>(&copy->GetTransform(), {}, true))
    loader->SetTagName(tmp.Name());
  return copy;
}

void LogNoTemplate(const char* method) {
  base::Log::Error("UIManager", "{0}: the template is null\n{1}", method, Util::GetTraceback());
}

}  // namespace

UIManager::UIManager() {
  KEEL_HOTFIX_CTOR(UIManager, c_Hotfix0_ctor);
}

void UIManager::DescribeFields(engine::FieldList& fields) {
  fields.Add("uirootlist", &UIManager::uirootlist)
      .Add("otherslist", &UIManager::otherslist)
      .Add("UICamera", &UIManager::UICamera);
}

UIManager* UIManager::Instance() {
  return _Instance.Get();
}

void UIManager::OnWake() {
  KEEL_HOTFIX(UIManager, Hotfix0_OnWake);
  _Instance = this;
  // The list is static, so the canvases of a manager that woke earlier must go first; otherwise
  // the new ones would follow them at shifted indices.
  _uirootlist.clear();
  for (const engine::Ref<engine::Transform>& root : uirootlist) {
    // A missing root or one without a canvas still adds a null entry, because the index is the
    // layer number. With canvases on roots 0 and 2 only, the second one stays at 2 instead of
    // sliding to 1.
    _uirootlist.emplace_back(root ? root->GetNode().GetComponent<engine::Canvas>() : nullptr);
  }
  // Hands this manager out as a LayerRootSource, the interface that GetLayerRoot implements.
  LayerRoots::SetSource(this);
}

engine::Node* UIManager::InstantiateSceneNodeInID(engine::Node* tmp, int layer) {
  KEEL_HOTFIX(UIManager, Hotfix0_InstantiateSceneNodeInID, tmp, layer);
  if (!tmp) {
    LogNoTemplate("InstantiateSceneNodeInID");
    return nullptr;
  }
  engine::Transform* root = Entry(uirootlist, layer, "InstantiateSceneNodeInID", "uirootlist");
  if (!root) {
    // Entry has already logged an index out of range, so this reports only an empty root at a
    // valid index, and each failure gives one message.
    if (layer >= 0 && static_cast<std::size_t>(layer) < uirootlist.size()) {
      base::Log::Error("UIManager", "InstantiateSceneNodeInID: the root of layer {0} is gone\n{1}", layer,
                       Util::GetTraceback());
    }
    return nullptr;
  }
  return TaggedCopy(*tmp, &root->GetNode());
}

engine::Node* UIManager::InstantiateSceneNodeTrans(engine::Node* tmp, engine::Transform* parent) {
  KEEL_HOTFIX(UIManager, Hotfix0_InstantiateSceneNodeTrans, tmp, parent);
  if (!tmp) {
    LogNoTemplate("InstantiateSceneNodeTrans");
    return nullptr;
  }
  // A null parent is accepted here, unlike a missing layer root above, so only the template is
  // checked.
  return TaggedCopy(*tmp, parent ? &parent->GetNode() : nullptr);
}

void UIManager::OnlyLoadUI(const std::string& path) {
  KEEL_HOTFIX(UIManager, Hotfix0_OnlyLoadUI, path);
  base::Log::Info("", "OnlyLoadUI not support");
}

engine::Transform* UIManager::GetRoot(int layer) {
  KEEL_HOTFIX(UIManager, Hotfix0_GetRoot, layer);
  return Entry(uirootlist, layer, "GetRoot", "uirootlist");
}

engine::Transform* UIManager::GetOthers(int index) {
  KEEL_HOTFIX(UIManager, Hotfix0_GetOthers, index);
  return Entry(otherslist, index, "GetOthers", "otherslist");
}

engine::Transform* UIManager::GetOthersByName(const std::string& name) {
  KEEL_HOTFIX(UIManager, Hotfix0_GetOthersByName, name);
  for (const engine::Ref<engine::Transform>& other : otherslist) {
    // Empty entries are skipped before their name is read. A name that is not found is not logged.
    if (other && other->GetNode().Name() == name) return other.Get();
  }
  return nullptr;
}

engine::Node* UIManager::GetLayerRoot(int layer) {
  // Looks up the same list as GetRoot but stays silent on a bad index, and answers the node
  // instead of the transform.
  if (layer < 0 || static_cast<std::size_t>(layer) >= uirootlist.size()) return nullptr;
  engine::Transform* root = uirootlist[static_cast<std::size_t>(layer)].Get();
  return root ? &root->GetNode() : nullptr;
}

void UIManager::AdjustRenderOrderRelative(engine::Node* root, int sorting_layer_index, int sorting_order,
                                          bool include_inactive, bool set_aslast_sibling) {
  KEEL_HOTFIX_STATIC(UIManager, Hotfix0_AdjustRenderOrderRelative, root, sorting_layer_index, sorting_order,
                     include_inactive, set_aslast_sibling);
  if (!root) {
    base::Log::Error("UIManager", "AdjustRenderOrderRelative: root is null\n{0}", Util::GetTraceback());
    return;
  }
  // Looks for the collector on the root itself. Without one the sorting stays as it is, but the
  // sibling move below still takes place.
  if (RenderCollector* collector = root->GetComponent<RenderCollector>()) {
    collector->AdjustRenderOrderRelative(root, sorting_layer_index, sorting_order, include_inactive);
  }
  if (set_aslast_sibling) root->SetAsLastSibling();
}

int UIManager::AdjustRenderOrder(engine::Node* root, int sorting_layer_index, int sorting_order,
                                 bool include_inactive, bool set_aslast_sibling) {
  KEEL_HOTFIX_STATIC(UIManager, Hotfix0_AdjustRenderOrder, root, sorting_layer_index, sorting_order,
                     include_inactive, set_aslast_sibling);
  if (!root) {
    base::Log::Error("UIManager", "AdjustRenderOrder: root is null\n{0}", Util::GetTraceback());
    return 0;
  }
  // A negative index becomes 0, so the check below needs only the upper bound: with three
  // canvases, -1 uses layer 0 and 3 is refused.
  const int layer = sorting_layer_index < 0 ? 0 : sorting_layer_index;
  // The list is empty until a manager has woken, so an earlier call ends here with 0.
  if (static_cast<std::size_t>(layer) >= _uirootlist.size()) {
    LogNoEntry("AdjustRenderOrder", "the layer canvases", layer, _uirootlist.size());
    return 0;
  }
  const engine::Canvas* canvas = _uirootlist[static_cast<std::size_t>(layer)].Get();
  if (!canvas) {
    base::Log::Error("UIManager", "AdjustRenderOrder: the root of layer {0} has no canvas\n{1}", layer,
                     Util::GetTraceback());
    return 0;
  }
  // The canvas supplies only the sorting layer; its own order is not added. Items at orders 2 and
  // 5 with sorting_order 100 become 102 and 105, and the answer is 105.
  const int largest =
      render_order::ShiftInto(*root, canvas->SortingLayerId(), sorting_order, include_inactive);
  // Reached only after the shift; the failures above return with the root's place among its
  // siblings unchanged.
  if (set_aslast_sibling) root->SetAsLastSibling();
  return largest;
}
