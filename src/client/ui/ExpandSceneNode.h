// The node-level forms of ExpandTransform's shortcuts: a scene node's path from the scene root and its
// script table.
#pragma once

#include <string>

#include "script/HotfixSlot.h"
#include "script/LuaTable.h"

namespace engine {
class Node;
}
namespace script {
class Binder;
}

class ExpandSceneNode {
 public:
  // Empty for a null node.
  static std::string GetPath(const engine::Node* sceneNode);
  static script::LuaTable GetLua(const engine::Node* sceneNode);

  KEEL_HOTFIX_SLOT(Hotfix0_GetPath, std::string(const engine::Node*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLua, script::LuaTable(const engine::Node*));
};

void RegisterExpandSceneNodeBindings(script::Binder& binder);
