// Runs chunks for the host in the Lua state of GameLua, and binds the outlets that a node's
// UILuaOutlet components list into a script table. Every member carries a hot-fix hook. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "script/HotfixSlot.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"

namespace engine {
class Node;
}
namespace script {
class Binder;
}
class UILuaOutlet;

class LuaModuleUtil {
 public:
  // Every result of a chunk; nothing when no state ran it.
  using Results = std::optional<std::vector<script::LuaValue>>;

  // For the scripts; the host does not read it.
  inline static bool IsNeedHotReload = false;

  // Runs `scriptCode` as a chunk named `file`. A Lua error throws script::Error. Scripts receive the
  // results as one value: the result itself when there is exactly one, otherwise an array of them (empty
  // for none), and nil without a state.
  static Results ExecuteScript(const std::string& scriptCode, const std::string& file);
  // The same into `ret`: false, with `ret` null, when no state is open.
  static bool ExecuteScript(const std::string& scriptCode, Results& ret, const std::string& file);

  // Binds the outlets of `node` into `table`: each outlet of the node's UILuaOutletCollection in array
  // order when it has one, else its own UILuaOutlet. Then, with GameConst::IsNeedReleaseLuaTable set,
  // releases the caller's reference: `table` reads null afterwards. A null table does nothing.
  static void SetOutLetWithSceneNode(script::LuaTable& table, engine::Node* node);
  // Binds into a new table stored in `table` under the outlet's OutletTagName when that is set, else
  // into `table` itself.
  static void SetLuaTableFunc(const script::LuaTable& table, const UILuaOutlet* outlet);
  // Stores each OutletInfo under its Name, in list order: an Object that is no scene node (or a
  // ComponentType naming the node type) as the object itself, else the node's component of that type;
  // a missing component is logged with the path of the outlet's node and skipped.
  static void SetLuaTable(const script::LuaTable& table, const UILuaOutlet* outlet);

  KEEL_HOTFIX_SLOT(Hotfix0_ExecuteScript, Results(const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix1_ExecuteScript, bool(const std::string&, Results&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetOutLetWithSceneNode, void(script::LuaTable&, engine::Node*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLuaTableFunc, void(const script::LuaTable&, const UILuaOutlet*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLuaTable, void(const script::LuaTable&, const UILuaOutlet*));
};

void RegisterLuaModuleUtilBindings(script::Binder& binder);
