#include "client/boot/UnusedMemory.h"

#include "client/lua/GameLua.h"
#include "engine/World.h"
#include "engine/assets/UnusedAssets.h"
#include "script/LuaState.h"

void UnusedMemory::Release() {
  engine::UnloadUnusedAssets(engine::World::Current());
  if (script::LuaState* state = GameLua::Instance().GetLuaEnv()) state->CollectGarbage();
}
