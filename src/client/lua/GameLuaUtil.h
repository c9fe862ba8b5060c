// The build platform as the scripts read it: this client is built for Android only.
#pragma once

namespace script {
class Binder;
}

class GameLuaUtil {
 public:
  static constexpr bool IsEditor = false;
  static constexpr bool IsAndroid = true;
  static constexpr bool IsIOS = false;
};

void RegisterGameLuaUtilBindings(script::Binder& binder);
