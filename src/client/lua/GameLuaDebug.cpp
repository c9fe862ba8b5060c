#include "client/lua/GameLuaDebug.h"

#include "base/Log.h"
#include "client/config/GameConst.h"
#include "script/Class.h"

void GameLuaDebug::Log(std::string_view text) {
  if (GameConst::UseLog) base::Log::Info("", text);
}

void GameLuaDebug::LogWarning(std::string_view text) {
  if (GameConst::UseLog) base::Log::Warning("", text);
}

void GameLuaDebug::LogError(std::string_view text) {
  if (GameConst::UseLog) base::Log::Error("", text);
}

void RegisterGameLuaDebugBindings(script::Binder& binder) {
  script::Class<GameLuaDebug>(binder, "GameLuaDebug")
      .StaticFunction("Log", &GameLuaDebug::Log)
      .StaticFunction("LogWarning", &GameLuaDebug::LogWarning)
      .StaticFunction("LogError", &GameLuaDebug::LogError);
}
