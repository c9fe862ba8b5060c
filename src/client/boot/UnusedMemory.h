// What the game start and the restart do after a scene change and after the scripts start: unload the
// assets that nothing references and collect the Lua state's garbage (the one collected heap).
#pragma once

class UnusedMemory {
 public:
  // Both, assets first.
  static void Release();
  static void UnloadAssets();
  // Nothing while there is no Lua state.
  static void CollectGarbage();
};
