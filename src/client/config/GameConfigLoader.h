// Reads the game configuration "res/gameConfigV3.res" (the data folder's copy when there is one) and
// holds the entry whose "key" equals the configured key. One instance, kept across scene loads once it
// wakes; the entry survives a restart of the game.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class GameConfigLoader : public engine::Component {
  KEEL_COMPONENT(GameConfigLoader, engine::Component)

 public:
  using Entry = std::map<std::string, std::string, std::less<>>;

  // Null until a GameConfigLoader wakes, and again once the registered one is destroyed.
  static GameConfigLoader* Instance();
  // A load has finished, whether an entry matched or not.
  bool Inited() const;

  // Starts loading the entry of `name` (GameConst::GameConfigKey when null or empty), unless a load has
  // finished or is running.
  void Init(const std::optional<std::string>& name);
  // Drops the configuration, so that a later Init loads again.
  void Dispose();

  // The entry's value; empty when absent.
  std::string GetValue(const std::string& key) const;
  // In memory only.
  void SetValue(const std::string& key, const std::string& value);
  // The whole deciphered configuration text, every entry.
  std::string GetDictJsonString() const;

  Entry dict;
  std::string configKey;

  KEEL_HOTFIX_SLOT(Hotfix0_get_Instance, GameConfigLoader*());
  KEEL_HOTFIX_SLOT(Hotfix0_get_Inited, bool(const GameConfigLoader*));
  KEEL_HOTFIX_SLOT(Hotfix0_Init, void(GameConfigLoader*, const std::optional<std::string>&));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(GameConfigLoader*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetValue, std::string(const GameConfigLoader*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetValue, void(GameConfigLoader*, const std::string&, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetDictJsonString, std::string(const GameConfigLoader*));

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_Load(std::string name);
  // Selects the entry from _configContent; false, logged, when the text is no object of entries.
  bool SelectEntry();

  std::string _configContent;
  bool _inited = false;
  engine::RoutineHandle _loading;

  inline static engine::Ref<GameConfigLoader> _instance;
};

void RegisterGameConfigLoaderBindings(script::Binder& binder);
