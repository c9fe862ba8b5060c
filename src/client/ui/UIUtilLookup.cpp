/*
 * Finds nodes and components below a transform and reports what is missing. FindTransform puts the
 * reports around the silent Lookup, and the component methods that take a path call it first and
 * then search the one node it returns. Failure shows as null, false, an empty string or an empty
 * list. Which failures are logged differs between methods, so one cannot be swapped for another
 * without changing the log. GetAllComponentOfType stands apart: it walks a whole subtree and
 * appends to the caller's list.
 */
#include "client/ui/UIUtil.h"

#include "client/ui/ExpandTransform.h"
#include "client/ui/detail/UIUtilReport.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_FindTransform);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_FindSceneNode);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_HaveTransform);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetName);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetObjectName);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetPath);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetComponent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix1_GetComponent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix2_GetComponent);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetComponents);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetAllComponent);

using ui_detail::Report;

namespace {

// The child at `path`; the node itself for an empty path. Looked up without a log.
engine::Transform* Lookup(engine::Transform& root, const std::string& path) {
  if (path.empty()) return &root;
  engine::Node* found = root.GetNode().Find(path);
  return found ? &found->GetTransform() : nullptr;
}

}  // namespace

engine::Transform* UIUtil::FindTransform(engine::Transform* root, const std::string& path, bool btip) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_FindTransform, root, path, btip);
  // A null root is reported even when btip is false; btip silences only a path that is not found.
  if (!root) {
    Report("UIUtil.FindTransform root is null, path = \"{0}\" \n{1}", path);
    return nullptr;
  }
  engine::Transform* found = Lookup(*root, path);
  if (!found && btip) {
    Report("UIUtil.FindTransform tf is null, root = {0} path = \"{1}\" \n{2}", ExpandTransform::GetPath(root),
           path);
  }
  return found;
}

engine::Node* UIUtil::FindSceneNode(engine::Transform* root, const std::string& path, bool btip) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_FindSceneNode, root, path, btip);
  engine::Transform* found = FindTransform(root, path, btip);
  return found ? &found->GetNode() : nullptr;
}

// A null root and a missing child both give false with no report, whereas FindTransform with btip
// false still reports the null root.
bool UIUtil::HaveTransform(engine::Transform* root, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_HaveTransform, root, path);
  return root && Lookup(*root, path);
}

std::string UIUtil::GetName(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetName, tf, path);
  engine::Transform* found = FindTransform(tf, path, true);
  // A missing node and a node with an empty name give the same result; only the report from
  // FindTransform tells them apart.
  return found ? found->GetNode().Name() : std::string();
}

std::string UIUtil::GetObjectName(engine::Object* obj) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetObjectName, obj);
  return obj ? obj->Name() : std::string();
}

std::string UIUtil::GetPath(engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetPath, transform);
  return ExpandTransform::GetPath(transform);
}

engine::Component* UIUtil::GetComponentOfType(engine::Transform* tf, const engine::ComponentType& type,
                                              const std::string& path, bool autoadd) {
  // The hook here is Hotfix0_GetComponent, while the GetComponent methods that take a name use
  // Hotfix1 and Hotfix2. The type is handed over as its full name.
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetComponent, tf, type.fullName, path, autoadd);
  // Tested before FindTransform so that the message can name the wanted component.
  if (!tf) {
    Report("UIUtil.GetComponent transform is null, Component:{0}, path:{1} \n{2}", type.fullName, path);
    return nullptr;
  }
  engine::Transform* node = FindTransform(tf, path, true);
  if (!node) return nullptr;
  if (engine::Component* found = node->GetNode().GetComponent(type)) return found;
  // With autoadd the result of AddComponent is returned as it is, so the report below is reached
  // only when nothing may be added.
  if (autoadd) return node->GetNode().AddComponent(type);
  Report("Component 《 {1} 》 is not find, tf path = {0}\n{2}", ExpandTransform::GetPath(node),
         type.fullName);
  return nullptr;
}

std::vector<engine::Component*> UIUtil::GetComponentsOfType(engine::Transform* tf,
                                                            const engine::ComponentType& type,
                                                            const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetComponents, tf, type.fullName, path);
  std::vector<engine::Component*> found;
  if (!tf) {
    Report("UIUtil.GetComponent transform is null\n{0}");
    return found;
  }
  engine::Transform* node = FindTransform(tf, path, true);
  if (!node) return found;
  for (const auto& component : node->GetNode().Components()) {
    // Matches are kept in the node's own component order. The list holds raw pointers; the node's
    // smart pointers keep ownership.
    if (component->GetType().IsA(type)) found.push_back(component.get());
  }
  if (found.empty()) {
    Report("Components 《 {1} 》 is not find, tf path = {0}\n{2}", ExpandTransform::GetPath(node),
           type.fullName);
  }
  return found;
}

engine::Component* UIUtil::GetComponent(engine::Transform* tf, const std::string& com_name,
                                        const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix1_GetComponent, tf, com_name, path);
  return GetComponent(tf, com_name, path, false);
}

engine::Component* UIUtil::GetComponent(engine::Transform* tf, const std::string& com_name,
                                        const std::string& path, bool autoAdd) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix2_GetComponent, tf, com_name, path, autoAdd);
  if (!tf) {
    Report("UIUtil.GetComponent transform is null, ComponentName:{0}\n{1}", com_name);
    return nullptr;
  }
  engine::Transform* node = FindTransform(tf, path, true);
  if (!node) return nullptr;
  if (engine::Component* found = node->GetNode().GetComponent(com_name)) return found;
  // Unlike in GetComponentOfType, a component that is missing here gives null without a report.
  if (!autoAdd) return nullptr;
  // Node::AddComponent logs an unknown or abstract type by its name.
  return node->GetNode().AddComponent(com_name);
}

void UIUtil::GetAllComponentOfType(engine::Transform* trans, std::vector<engine::Component*>* results,
                                   const engine::ComponentType& type, const engine::ComponentType* stopType) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetAllComponent, trans, results, type.fullName,
                     stopType ? stopType->fullName : std::string());
  if (!trans || !results) return;
  // Pre-order without recursion: deep trees cost no stack.
  std::vector<engine::Node*> pending{&trans->GetNode()};
  while (!pending.empty()) {
    engine::Node* node = pending.back();
    pending.pop_back();
    // The stop test comes first, so a node with stopType is left out together with everything
    // below it; if the root has one, nothing is added. Siblings of such a node are still visited.
    if (stopType && node->GetComponent(*stopType)) continue;
    // At most one component per node is added, and results keeps what it held before the call.
    if (engine::Component* found = node->GetComponent(type)) results->push_back(found);
    // Children are pushed last to first so that the first is popped next: for A, B, C the stack
    // takes C, B, A, and A's subtree is done before B. Counting i down to 1 and using i - 1 avoids
    // an unsigned i >= 0 test, which would never end.
    for (std::size_t i = node->ChildCount(); i > 0; --i) pending.push_back(node->Child(i - 1));
  }
}
