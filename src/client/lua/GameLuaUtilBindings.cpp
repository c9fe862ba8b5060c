/*
 * Binds the platform constants as static fields, so scripts read them as plain values on the
 * class.
 */
#include "client/lua/GameLuaUtil.h"
#include "script/Class.h"

void RegisterGameLuaUtilBindings(script::Binder& binder) {
  script::Class<GameLuaUtil>(binder, "GameLuaUtil")
      .StaticField("IsEditor", &GameLuaUtil::IsEditor)
      .StaticField("IsAndroid", &GameLuaUtil::IsAndroid)
      .StaticField("IsIOS", &GameLuaUtil::IsIOS);
}
