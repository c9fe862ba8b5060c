/*
 * Answers two questions about a transform by way of its node: the path follows the parent links up
 * to the root, and the table comes from the node's LuaBehaviour. No state is kept between calls.
 */
#include "client/ui/ExpandTransform.h"

#include <vector>

#include "client/lua/LuaBehaviour.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(ExpandTransform, Hotfix0_GetPath);
KEEL_REGISTER_HOTFIX(ExpandTransform, Hotfix0_GetLua);

std::string ExpandTransform::GetPath(const engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(ExpandTransform, Hotfix0_GetPath, transform);
  if (!transform) return {};
  std::vector<const engine::Node*> chain;
  for (const engine::Node* node = &transform->GetNode(); node; node = node->Parent()) chain.push_back(node);
  std::string path;
  // The chain was gathered from the node upwards, so it is read backwards: C, B, A becomes
  // "A/B/C". The first name gets no slash before it.
  for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
    if (node != chain.rbegin()) path += '/';
    path += (*node)->Name();
  }
  return path;
}

script::LuaTable ExpandTransform::GetLua(const engine::Transform* transform) {
  KEEL_HOTFIX_STATIC(ExpandTransform, Hotfix0_GetLua, transform);
  if (!transform) return {};
  auto* behaviour = transform->GetNode().GetComponent<LuaBehaviour>();
  return behaviour ? behaviour->GetLuaCtrl() : script::LuaTable();
}
