/*
 * Brings the Lua pack into the script host: the routine reads the bytes, hands them to GameLua and
 * sets the caller's flag last, so an early end leaves that flag untouched.
 */
#include "client/boot/LuaPackLoad.h"

#include <string>

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/lua/ScriptPackFile.h"
#include "client/net/AnalyticsTools.h"

engine::Routine LuaPackLoad::IE_Load(std::shared_ptr<bool> loaded) {
  const std::string pack = ScriptPackFile::LuaPack();
  // Tracked ahead of the read, so the folder is reported even when the read then fails.
  AnalyticsTools::Instance().Track(ScriptPackFile::Locate(pack).inPackage ? "init_load_lua_inner"
                                                                          : "init_load_lua_outer");
  auto outcome = std::make_shared<ScriptPackFile::Outcome>();
  co_await ScriptPackFile::IE_Read(pack, outcome);
  if (!outcome->bytes) {
    base::Log::Error("LuaPackLoad", "加载{0}，发生错误：{1}", outcome->uri, outcome->error);
    co_return;
  }
  if (!GameLua::Instance().InputBytes(outcome->bytes, true)) {
    base::Log::Error("LuaPackLoad", "IE_Load: the script host took nothing from the Lua pack {0}",
                     outcome->uri);
    co_return;
  }
  AnalyticsTools::Instance().Track("init_load_lua");
  *loaded = true;
}
