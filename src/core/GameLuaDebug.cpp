/*
 * Passes script messages to the engine log at three levels while GameConst::UseLog is set, and
 * otherwise drops them without a trace, errors included.
 */
#include "core/GameLuaDebug.h"

#include "core/GameConst.h"
#include "engine/Log.h"
#include "script/Class.h"

void GameLuaDebug::Log(std::string_view text) {
  // The flag is read on every call, so a change applies from the next message on.
  if (GameConst::UseLog) engine::Log::Info(text);
}

void GameLuaDebug::LogWarning(std::string_view text) {
  if (GameConst::UseLog) engine::Log::Warning(text);
}

void GameLuaDebug::LogError(std::string_view text) {
  if (GameConst::UseLog) engine::Log::Error(text);
}

void RegisterGameLuaDebugBindings(script::Binder& binder) {
  script::Class<GameLuaDebug>(binder, "GameLuaDebug")
      .StaticFunction("Log", &GameLuaDebug::Log)
      .StaticFunction("LogWarning", &GameLuaDebug::LogWarning)
      .StaticFunction("LogError", &GameLuaDebug::LogError);
}
