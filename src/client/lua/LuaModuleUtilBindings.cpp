/*
 * Binds LuaModuleUtil for scripts and reshapes what ExecuteScript returns. The bound function
 * wraps the results in ShapedResults, whose Stack specialization decides how many Lua values
 * become one.
 */
#include <lua.hpp>

#include <string>
#include <vector>

#include "client/lua/LuaModuleUtil.h"
#include "client/lua/UILuaOutlet.h"
#include "engine/Node.h"
#include "script/Class.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"

namespace {

// ExecuteScript's results in the one-value shape that scripts receive.
struct ShapedResults {
  LuaModuleUtil::Results results;
};

}  // namespace

namespace script {
// Has to be declared before the binding below uses ShapedResults, so that the binder picks this
// conversion.
template <>
struct Stack<ShapedResults> {
  static void Push(lua_State* L, const ShapedResults& value) {
    // "return 5" reaches the script as 5, "return 5, 6" as the array {5, 6} and a bare "return" as
    // {}. A chunk that returns a single nil looks the same as no state.
    if (!value.results) {
      lua_pushnil(L);
    } else if (value.results->size() == 1) {
      value.results->front().Push(L);
    } else {
      Stack<std::vector<LuaValue>>::Push(L, *value.results);
    }
  }
  // Scripts only receive these; one value read back stands for itself.
  static bool Is(lua_State*, int) { return true; }
  static ShapedResults Get(lua_State* L, int index) {
    return {std::vector<LuaValue>{LuaValue::FromStack(L, index)}};
  }
};
}  // namespace script

void RegisterLuaModuleUtilBindings(script::Binder& binder) {
  script::Class<LuaModuleUtil>(binder, "LuaModuleUtil")
      .StaticField("IsNeedHotReload", &LuaModuleUtil::IsNeedHotReload)
      .StaticFunction("ExecuteScript",
                      [](const std::string& scriptCode, const std::string& file) {
                        // The lambda settles which ExecuteScript overload is bound; the one with
                        // `ret` is not offered to scripts.
                        return ShapedResults{LuaModuleUtil::ExecuteScript(scriptCode, file)};
                      })
      .StaticFunction("SetOutLetWithSceneNode",
                      [](script::LuaTable table, engine::Node* node) {
                        // `table` is the lambda's own handle, so a release inside the call leaves
                        // the script's variable as it was.
                        LuaModuleUtil::SetOutLetWithSceneNode(table, node);
                      })
      .StaticFunction("SetLuaTableFunc", &LuaModuleUtil::SetLuaTableFunc)
      .StaticFunction("SetLuaTable", &LuaModuleUtil::SetLuaTable);
  binder.AddHotfixType<LuaModuleUtil::Results>();
  binder.AddHotfixType<script::LuaTable>();
}
