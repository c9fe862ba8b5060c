/*
 * Gives scripts the class GameLua with its static functions, plus IsDebugger as a property, which
 * is read like a value and not called. The quoted names are what script code uses, so changing one
 * breaks the scripts that call it.
 */
#include "client/lua/GameLua.h"
#include "script/Class.h"

void RegisterGameLuaBindings(script::Binder& binder) {
  script::Class<GameLua>(binder, "GameLua")
      .StaticFunction("DoString", &GameLua::DoString)
      .StaticFunction("GetTraceback", &GameLua::GetTraceback)
      .StaticFunction("Traceback", &GameLua::Traceback)
      .StaticFunction("TracebackLog", &GameLua::TracebackLog)
      .StaticFunction("RunFile", &GameLua::RunFile)
      .StaticFunction("CallApplicationPause", &GameLua::CallApplicationPause)
      .StaticFunction("CallApplicationLowMemory", &GameLua::CallApplicationLowMemory)
      .StaticFunction("CallOpenGM", &GameLua::CallOpenGM)
      .StaticFunction("CallUnClickLimit", &GameLua::CallUnClickLimit)
      .StaticFunction("CallUnloadUIView", &GameLua::CallUnloadUIView)
      .StaticProperty("IsDebugger", &GameLua::IsDebugger);
}
