// Log calls for the scripts, all three gated by GameConst::UseLog: without it even errors stay silent, so
// a shipped build writes nothing the scripts log.
#pragma once

#include <string_view>

namespace script {
class Binder;
}

class GameLuaDebug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
};

void RegisterGameLuaDebugBindings(script::Binder& binder);
