/*
 * Exposes LuaBehaviour to scripts: its two fields, the static makers and the table calls. The life
 * cycle methods are protected and stay unbound.
 */
#include <optional>
#include <vector>

#include "client/lua/LuaBehaviour.h"
#include "script/Class.h"
#include "script/LuaTable.h"
#include "script/LuaValue.h"

void RegisterLuaBehaviourBindings(script::Binder& binder) {
  // Init is virtual, so a script call through this pointer reaches the override of a derived
  // component.
  script::Class<LuaBehaviour>(binder, "LuaBehaviour")
      .Base<engine::Component>()
      .Field("LuaPath", &LuaBehaviour::LuaPath)
      .Field("isAwaked", &LuaBehaviour::isAwaked)
      .StaticFunction("Create", &LuaBehaviour::Create)
      .StaticFunction("CreateLuaCtrl", &LuaBehaviour::CreateLuaCtrl)
      .Method("GetLuaCtrl", &LuaBehaviour::GetLuaCtrl)
      .Method("Init", &LuaBehaviour::Init)
      .Method("CallLuaFunction", &LuaBehaviour::CallLuaFunction);
  // These types occur in the signatures of LuaBehaviour's hot-fix slots, as arguments or results.
  binder.AddHotfixType<std::vector<script::LuaValue>>();
  binder.AddHotfixType<std::optional<std::vector<script::LuaValue>>>();
  binder.AddHotfixType<script::LuaTable>();
}
