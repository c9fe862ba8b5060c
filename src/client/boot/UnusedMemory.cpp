/*
 * Frees memory in two steps, unreferenced assets of the current world and then the Lua heap, each
 * of them callable alone.
 */
#include "client/boot/UnusedMemory.h"

#include "client/lua/GameLua.h"
#include "engine/World.h"
#include "engine/assets/UnusedAssets.h"
#include "script/LuaState.h"

void UnusedMemory::Release() {
  UnloadAssets();
  CollectGarbage();
}

void UnusedMemory::UnloadAssets() {
  engine::UnloadUnusedAssets(engine::World::Current());
}

void UnusedMemory::CollectGarbage() {
  if (script::LuaState* state = GameLua::Instance().GetLuaEnv()) state->CollectGarbage();
}
