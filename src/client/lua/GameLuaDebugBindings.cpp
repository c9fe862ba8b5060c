/*
 * Binds the three log calls as static functions, so scripts call them on the class without an
 * instance.
 */
#include "client/lua/GameLuaDebug.h"
#include "script/Class.h"

void RegisterGameLuaDebugBindings(script::Binder& binder) {
  script::Class<GameLuaDebug>(binder, "GameLuaDebug")
      .StaticFunction("Log", &GameLuaDebug::Log)
      .StaticFunction("LogWarning", &GameLuaDebug::LogWarning)
      .StaticFunction("LogError", &GameLuaDebug::LogError);
}
