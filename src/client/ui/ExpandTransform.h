// Shortcuts on a node's transform that messages and scripts share: where a node sits in its scene and
// the script table bound to it.
// Every member carries a hot-fix hook.
#pragma once

#include <string>

#include "script/HotfixSlot.h"
#include "script/LuaTable.h"

namespace engine {
class Transform;
}
namespace script {
class Binder;
}

class ExpandTransform {
 public:
  // The names from the scene root down to the node, joined by "/": a root gives its bare name. Empty
  // for a null transform, so that a message about a component that is gone still reads.
  static std::string GetPath(const engine::Transform* transform);
  // The script table of the node's LuaBehaviour; nil when the node has none.
  static script::LuaTable GetLua(const engine::Transform* transform);

  KEEL_HOTFIX_SLOT(Hotfix0_GetPath, std::string(const engine::Transform*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLua, script::LuaTable(const engine::Transform*));
};

void RegisterExpandTransformBindings(script::Binder& binder);
