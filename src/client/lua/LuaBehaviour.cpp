/*
 * Ties an engine component to the Lua table that its module creates. Init builds the table through
 * RequireAndCreate and keeps it in _cacheTable; Create, CreateLuaCtrl, GetLuaCtrl and OnWake call
 * Init when a table is needed, and the life cycle methods pass their events on through
 * CallIfDefined. HasTable is asked before the cached table is used, since the Lua state behind it
 * may have closed. isAwaked tells Init whether the wake event has already gone by, so that a table
 * made late still receives it.
 */
#include "client/lua/LuaBehaviour.h"

#include "base/Format.h"
#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/lua/LuaModuleUtil.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "script/Class.h"
#include "script/Error.h"
#include "script/HotfixRegistry.h"
#include "script/LuaFunction.h"
#include "script/LuaState.h"

KEEL_REGISTER_COMPONENT(LuaBehaviour, "LuaBehaviour")
KEEL_REGISTER_HOTFIX(LuaBehaviour, c_Hotfix0_ctor);
// A hooked method appears in three places: its slot in the header, its registration here and the
// hook at the top of its body. Keep the names the same in all three.
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_Create);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_CreateLuaCtrl);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_GetLuaCtrl);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_CallLuaFunction);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(LuaBehaviour, Hotfix0_OnDestroy);

namespace {

using script::LuaValue;

bool IsFunction(const LuaValue& value) {
  return value.GetType() == LuaValue::Type::Function;
}

// Scripts define only the events they care about.
template <class... Args>
void CallIfDefined(const script::LuaTable& table, const char* name, const Args&... args) {
  // Looked up by name at each event, so a function that the script puts into the table later is
  // the one called.
  const LuaValue function = table.Get<LuaValue>(name);
  if (IsFunction(function)) function.As<script::LuaFunction>().Call(table, args...);
}

// The chunk that makes a component's table. It runs through LuaModuleUtil::ExecuteScript, so that a
// hot-fix of that method reaches components too, and gives the function that requires the module and
// calls its create: the module name goes to require as a value, never read as Lua source.
constexpr std::string_view kCreateChunk = "return function(name) return require(name):create() end";

// What require(name):create() gives; null without a state.
LuaValue RequireAndCreate(const std::string& name) {
  const LuaModuleUtil::Results made = LuaModuleUtil::ExecuteScript(std::string(kCreateChunk), "chunk");
  if (!made) return {};
  // A hot-fix of ExecuteScript may give other results than the chunk would, so the first one is
  // checked before it is called.
  if (made->empty() || !IsFunction(made->front())) {
    throw script::Error(base::Format("the chunk that creates the table of {0} gave no function", name), "");
  }
  return made->front().As<script::LuaFunction>().Call<LuaValue>(name);
}

}  // namespace

LuaBehaviour::LuaBehaviour() {
  KEEL_HOTFIX_CTOR(LuaBehaviour, c_Hotfix0_ctor);
}

void LuaBehaviour::DescribeFields(engine::FieldList& fields) {
  fields.Add("LuaPath", &LuaBehaviour::LuaPath);
}

LuaBehaviour* LuaBehaviour::Create(engine::Node* node, const std::string& luaPath) {
  KEEL_HOTFIX_STATIC(LuaBehaviour, Hotfix0_Create, node, luaPath);
  if (!node) {
    base::Log::Error("LuaBehaviour", "Create: no node for " + luaPath);
    return nullptr;
  }
  // One node can carry several scripts, told apart by path. A match is returned as it is, without
  // another Init, even when it has no table; GetLuaCtrl tries again for such a component.
  for (LuaBehaviour* behaviour : node->GetComponents<LuaBehaviour>()) {
    if (behaviour->LuaPath == luaPath) return behaviour;
  }
  // On an active node OnWake runs inside this call, finds LuaPath still empty and makes no table,
  // but sets isAwaked. The Init below then sends "__DoInit", "__NativeAwake" and
  // "__NativeOnEnable" in that order.
  auto* behaviour = node->AddComponent<LuaBehaviour>();
  behaviour->LuaPath = luaPath;
  behaviour->Init();
  return behaviour;
}

script::LuaTable LuaBehaviour::CreateLuaCtrl(engine::Node* node) {
  KEEL_HOTFIX_STATIC(LuaBehaviour, Hotfix0_CreateLuaCtrl, node);
  auto* behaviour = node ? node->GetComponent<LuaBehaviour>() : nullptr;
  if (!behaviour) {
    base::Log::Error("LuaBehaviour",
                     "CreateLuaCtrl: no LuaBehaviour on the node " +
                         (node ? ExpandTransform::GetPath(&node->GetTransform()) : std::string("(null)")));
    return {};
  }
  if (!behaviour->HasTable()) behaviour->Init();
  return behaviour->_cacheTable;
}

script::LuaTable LuaBehaviour::GetLuaCtrl() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_GetLuaCtrl);
  if (!HasTable() && !LuaPath.empty()) Init();
  // Asked again because Init can end without a table, when there is no Lua state or create() gives
  // something else.
  return HasTable() ? _cacheTable : script::LuaTable();
}

void LuaBehaviour::Init() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_Init);
  // The old table goes first, so that a failed or throwing Init leaves none behind. It gets no
  // "__NativeOnDestroy" here.
  _cacheTable = script::LuaTable();
  const LuaValue created = RequireAndCreate(LuaPath);
  if (created.GetType() != LuaValue::Type::Table) {
    base::Log::Error("", "{0} Script Must Return Lua Table with functions!", LuaPath);
    return;
  }
  _cacheTable = created.As<script::LuaTable>();
  // This local handle keeps the calls below on one table, even if "__DoInit" calls Init again and
  // so replaces _cacheTable.
  const script::LuaTable table = _cacheTable;
  CallIfDefined(table, "__DoInit", this);
  // A component added at run time has woken and been enabled before its path was set: catch up.
  if (!isAwaked) return;
  CallIfDefined(table, "__NativeAwake");
  if (IsActiveAndEnabled()) CallIfDefined(table, "__NativeOnEnable");
}

std::optional<std::vector<LuaValue>> LuaBehaviour::CallLuaFunction(const std::string& function,
                                                                   const std::vector<LuaValue>& args) {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_CallLuaFunction, function, args);
  if (LuaPath.empty() || !GameLua::Instance().GetLuaEnv()) return std::nullopt;
  // Reached only with a path set and a state open, so a missing table here is an error and not a
  // reason for an empty result.
  if (!HasTable()) throw script::Error(base::Format("{0}: cannot get table!", LuaPath), "");
  const LuaValue found = _cacheTable.Get<LuaValue>(function);
  if (!IsFunction(found)) return std::nullopt;
  // Passes just `args`: unlike the life cycle calls, the table is not put first, so a function
  // defined with a colon needs it as the first element.
  return found.As<script::LuaFunction>().CallResultsWith(args);
}

void LuaBehaviour::OnWake() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_OnWake);
  // Init must run before isAwaked is set. In the other order Init would send "__NativeAwake"
  // itself and the call at the end would send it a second time.
  if (!HasTable() && !LuaPath.empty()) Init();
  isAwaked = true;
  if (HasTable()) CallIfDefined(_cacheTable, "__NativeAwake");
}

void LuaBehaviour::OnStart() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_OnStart);
  if (HasTable()) CallIfDefined(_cacheTable, "__NativeStart");
}

void LuaBehaviour::OnEnable() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_OnEnable);
  if (HasTable()) CallIfDefined(_cacheTable, "__NativeOnEnable");
}

void LuaBehaviour::OnDisable() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_OnDisable);
  if (HasTable()) CallIfDefined(_cacheTable, "__NativeOnDisable");
}

void LuaBehaviour::OnDestroy() {
  KEEL_HOTFIX(LuaBehaviour, Hotfix0_OnDestroy);
  if (!HasTable()) return;
  // Dropped before the script runs, so that an error in it still leaves the component without a table.
  const script::LuaTable table = std::move(_cacheTable);
  _cacheTable = script::LuaTable();
  CallIfDefined(table, "__NativeOnDestroy", this);
}

bool LuaBehaviour::HasTable() {
  if (_cacheTable.IsNull()) return false;
  if (_cacheTable.IsLive()) return true;
  // Dropping the dead handle lets GetLuaCtrl or CreateLuaCtrl make a new table once a state is
  // open again.
  _cacheTable = script::LuaTable();
  return false;
}
