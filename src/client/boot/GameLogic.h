// The game's entry and re-entry: GameStart turns the updated client into a running game (bundles again
// with the current file list, fresh asset cache and request pools, the main scene, the Lua pack and the
// Lua state, the table packs behind the loading screen, the shader warm-up, the disk check, then
// main.LuaStart); ReGameStart, asked by the scripts, tears everything around the scripts down in four
// frames and loads the update scene again, whose version check ends in GameStart once more. Every wait
// polls once per frame without a time-out. A start that cannot go on (no Lua pack,
// no main scene, no loading screen, a script error) is logged and stops where it is.
//
// A scene component; the one that woke last is Instance, kept across scene loads. Every method carries a
// hot-fix slot.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class GameLogic : public engine::Component {
  KEEL_COMPONENT(GameLogic, engine::Component)

 public:
  GameLogic();
  static void DescribeFields(engine::FieldList& fields);

  // Null until a GameLogic wakes, and again once the registered one is destroyed.
  static GameLogic* Instance() { return _instance.Get(); }

  // Each starts its routine on Instance; without one it is logged and nothing happens.
  static void GameStart();
  static void LodaTable();
  // With isTrack the restart also tracks "reinit_kill_instances", "reinit_unload_assets" and "reinit_gc".
  static void ReGameStart(bool isTrack);

  engine::Routine IE_GameStart();
  engine::Routine IE_LodaTable();
  engine::Routine IE_ReGameStart(bool isTrack);

  // Warm the shader variants up once they are loaded.
  bool isNeedWarmUp = true;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_GameStart, void());
  KEEL_HOTFIX_SLOT(Hotfix0_LodaTable, void());
  KEEL_HOTFIX_SLOT(Hotfix0_ReGameStart, void(bool));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_GameStart, engine::Routine(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_LodaTable, engine::Routine(GameLogic*));
  KEEL_HOTFIX_SLOT(Hotfix0_IE_ReGameStart, engine::Routine(GameLogic*, bool));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  // Instance, or null with a log line naming the method that needed it.
  static GameLogic* InstanceFor(const char* method);

  engine::Routine RunGameStart();
  engine::Routine RunLodaTable();
  // In GameLogicRestart.cpp.
  engine::Routine RunReGameStart(bool isTrack);
  engine::Routine LoadShaderVariants();

  inline static engine::Ref<GameLogic> _instance;
};

void RegisterGameLogicBindings(script::Binder& binder);
