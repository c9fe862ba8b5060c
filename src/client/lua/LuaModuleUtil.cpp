/*
 * Runs script chunks in GameLua's state and fills script tables with scene objects. Binding goes
 * down three steps: SetOutLetWithSceneNode picks the outlets of a node, SetLuaTableFunc picks the
 * table each outlet writes to, and SetLuaTable stores the entries. The state is fetched from
 * GameLua at each use and not kept, so callers must expect that there is none.
 */
#include "client/lua/LuaModuleUtil.h"

#include <lua.hpp>

#include <string_view>

#include "base/Format.h"
#include "base/Log.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "client/lua/UILuaOutlet.h"
#include "client/lua/UILuaOutletCollection.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/HotfixRegistry.h"
#include "script/LuaState.h"

// The digit tells overloads apart: Hotfix0 is the ExecuteScript that returns the results, Hotfix1
// the one that fills `ret`.
KEEL_REGISTER_HOTFIX(LuaModuleUtil, Hotfix0_ExecuteScript);
KEEL_REGISTER_HOTFIX(LuaModuleUtil, Hotfix1_ExecuteScript);
KEEL_REGISTER_HOTFIX(LuaModuleUtil, Hotfix0_SetOutLetWithSceneNode);
KEEL_REGISTER_HOTFIX(LuaModuleUtil, Hotfix0_SetLuaTableFunc);
KEEL_REGISTER_HOTFIX(LuaModuleUtil, Hotfix0_SetLuaTable);

namespace {

// The script name of the scene-node type, which has no component type of its own to ask.
constexpr std::string_view kNodeTypeName = "engine.Node";

}  // namespace

LuaModuleUtil::Results LuaModuleUtil::ExecuteScript(const std::string& scriptCode, const std::string& file) {
  KEEL_HOTFIX_STATIC(LuaModuleUtil, Hotfix0_ExecuteScript, scriptCode, file);
  script::LuaState* env = GameLua::Instance().GetLuaEnv();
  if (!env) return std::nullopt;
  return env->DoString(scriptCode, file);
}

bool LuaModuleUtil::ExecuteScript(const std::string& scriptCode, Results& ret, const std::string& file) {
  KEEL_HOTFIX_STATIC(LuaModuleUtil, Hotfix1_ExecuteScript, scriptCode, ret, file);
  // Goes through the other overload, so a hot-fix of that one takes effect here too. When the
  // chunk throws, the assignment does not happen and `ret` keeps its old value.
  ret = ExecuteScript(scriptCode, file);
  return ret.has_value();
}

void LuaModuleUtil::SetOutLetWithSceneNode(script::LuaTable& table, engine::Node* node) {
  KEEL_HOTFIX_STATIC(LuaModuleUtil, Hotfix0_SetOutLetWithSceneNode, table, node);
  if (table.IsNull()) return;
  if (node) {
    // A collection takes precedence even when its list is empty: the node's own UILuaOutlet is
    // then not bound unless the list holds it.
    if (const auto* collection = node->GetComponent<UILuaOutletCollection>()) {
      for (const engine::Ref<UILuaOutlet>& outlet : collection->UILuaOutlets) {
        if (outlet) SetLuaTableFunc(table, outlet.Get());
      }
    } else if (const auto* outlet = node->GetComponent<UILuaOutlet>()) {
      SetLuaTableFunc(table, outlet);
    }
  }
  // Clears only the caller's handle, and does so for a null node as well. The entries stored above
  // stay in the Lua table for as long as something else refers to it.
  if (GameConst::IsNeedReleaseLuaTable) table = script::LuaTable();
}

void LuaModuleUtil::SetLuaTableFunc(const script::LuaTable& table, const UILuaOutlet* outlet) {
  KEEL_HOTFIX_STATIC(LuaModuleUtil, Hotfix0_SetLuaTableFunc, table, outlet);
  if (!outlet) {
    base::Log::Error("LuaModuleUtil", "SetLuaTableFunc: no outlet given");
    return;
  }
  if (outlet->OutletTagName.empty()) {
    SetLuaTable(table, outlet);
    return;
  }
  script::LuaState* env = GameLua::Instance().GetLuaEnv();
  if (!env) {
    base::Log::Error("LuaModuleUtil",
                     "SetLuaTableFunc: no Lua state for the outlets of '" + outlet->OutletTagName + "'");
    return;
  }
  // With the tag "Top" and an entry named "btn", scripts find the object at table.Top.btn. The new
  // table replaces whatever the tag held, so two outlets with the same tag do not merge: the later
  // one wins.
  const script::LuaTable tagged = env->NewTable();
  table.Set(outlet->OutletTagName, tagged);
  SetLuaTable(tagged, outlet);
}

void LuaModuleUtil::SetLuaTable(const script::LuaTable& table, const UILuaOutlet* outlet) {
  KEEL_HOTFIX_STATIC(LuaModuleUtil, Hotfix0_SetLuaTable, table, outlet);
  if (!outlet) {
    base::Log::Error("LuaModuleUtil", "SetLuaTable: no outlet given");
    return;
  }
  for (const UILuaOutlet::OutletInfo& info : outlet->OutletInfos) {
    auto* node = dynamic_cast<engine::Node*>(info.Object.Get());
    // A null Object fails the cast too and takes this branch. For a node, the node type name has
    // to be caught here, because a node is not one of its own components and the lookup below
    // would miss it.
    if (!node || info.ComponentType == kNodeTypeName) {
      table.Set(info.Name, info.Object.Get());
    } else if (info.ComponentType == engine::Transform::StaticType().fullName) {
      // The transform is taken straight from the node, without a component lookup by name.
      table.Set(info.Name, &node->GetTransform());
    } else if (engine::Component* component = node->GetComponent(info.ComponentType)) {
      // Entries that share a Name overwrite each other, so the last in the list stays.
      table.Set(info.Name, component);
    } else {
      // The path is the outlet's own node, where the list that names the missing component is edited.
      base::Log::Error("", "Missing Component `{0}` at object `{1}` which named `{2}` Path={3}",
                       info.ComponentType, node->Name(), info.Name,
                       ExpandTransform::GetPath(&outlet->GetTransform()));
    }
  }
}
