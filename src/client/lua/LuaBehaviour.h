// A component whose behaviour lives in a script: it holds the table that require(LuaPath):create()
// gives and relays its life cycle to the table's functions "__DoInit", "__NativeAwake", "__NativeStart",
// "__NativeOnEnable", "__NativeOnDisable" and "__NativeOnDestroy", each called with the table first. Without
// a Lua state, or once the table's state has been closed, the relays do nothing. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "script/HotfixSlot.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"

namespace engine {
class Node;
}
namespace script {
class Binder;
}

class LuaBehaviour : public engine::Component {
  KEEL_COMPONENT(LuaBehaviour, engine::Component)

 public:
  LuaBehaviour();

  static void DescribeFields(engine::FieldList& fields);

  // The node's LuaBehaviour whose LuaPath is `luaPath`; when none has it, a new one with that path and
  // its table (Init). A component added to an active node has woken and been enabled by then: Init
  // catches its table up with those events. Null, logged, for a null node.
  static LuaBehaviour* Create(engine::Node* node, const std::string& luaPath);
  // The table of the node's first LuaBehaviour, made with Init when it has none yet. A null table, with
  // the node's path logged, when the node has no LuaBehaviour.
  static script::LuaTable CreateLuaCtrl(engine::Node* node);

  // The table, made with Init when there is none and LuaPath is set; null when it cannot be made.
  script::LuaTable GetLuaCtrl();
  // Makes the table anew: calls require(LuaPath), the name passed as a value, and then create() on the
  // module. A table that create() gives is kept and gets "__DoInit" with this component, then
  // "__NativeAwake" when the component has woken and "__NativeOnEnable" when it is also active and
  // enabled. Anything else, or no Lua state, is logged and leaves the component without a table. A
  // module that is no table with a function create, and Lua errors, throw script::Error.
  virtual void Init();
  // table[function](args...): every result, or nothing when the table has no such function, LuaPath is
  // empty or no Lua state is open. Throws script::Error "<LuaPath>: cannot get table!" when the table is
  // missing, and the script's own errors.
  std::optional<std::vector<script::LuaValue>> CallLuaFunction(const std::string& function,
                                                               const std::vector<script::LuaValue>& args);

  // The module name of the component's script: set in the scene or by Create.
  std::string LuaPath;
  bool isAwaked = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_Create, LuaBehaviour*(engine::Node*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_CreateLuaCtrl, script::LuaTable(engine::Node*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetLuaCtrl, script::LuaTable(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_CallLuaFunction,
                   std::optional<std::vector<script::LuaValue>>(LuaBehaviour*, const std::string&,
                                                                const std::vector<script::LuaValue>&));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(LuaBehaviour*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(LuaBehaviour*));

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Whether the table is there and its state still open; a table of a closed state is dropped.
  bool HasTable();

  script::LuaTable _cacheTable;
};

void RegisterLuaBehaviourBindings(script::Binder& binder);
