/*
 * Forwards script text to base::Log under an empty tag, each method at its own level, while
 * GameConst::UseLog is set.
 */
#include "client/lua/GameLuaDebug.h"

#include "base/Log.h"
#include "client/config/GameConst.h"

void GameLuaDebug::Log(std::string_view text) {
  if (GameConst::UseLog) base::Log::Info("", text);
}

void GameLuaDebug::LogWarning(std::string_view text) {
  if (GameConst::UseLog) base::Log::Warning("", text);
}

void GameLuaDebug::LogError(std::string_view text) {
  if (GameConst::UseLog) base::Log::Error("", text);
}
