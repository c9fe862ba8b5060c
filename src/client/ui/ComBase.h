// Plain parts that components hold in a field and relay to: ComBase and its timed variant TimeComBase
// (the count-up clock's timing), and LanguageComBase, a text shown through a localised format.
#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ComBase {
 public:
  ComBase();
  virtual ~ComBase() = default;

  // Raises null_action(), then id_action(id), each when set.
  virtual void Callback();

  int id = 0;
  bool valid = false;
  std::function<void()> null_action;
  std::function<void(int)> id_action;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ComBase*));
  KEEL_HOTFIX_SLOT(Hotfix0_Callback, void(ComBase*));
};

class TimeComBase : public ComBase {
 public:
  TimeComBase();

  // duration_action(duration_time) when set, then the base callbacks.
  void Callback() override;
  // Called by the owner when it is enabled: with auto_ on, timing starts now.
  void OnEnable();

  // Registered as "auto".
  bool auto_ = false;
  float cur_time = 0;
  float start_time = 0;
  float end_time = 0;
  float duration_time = 0;
  float delta_time = 0;
  bool round = false;
  std::function<void(float)> duration_action;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TimeComBase*));
  KEEL_HOTFIX_SLOT(Hotfix0_Callback, void(TimeComBase*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(TimeComBase*));
};

class LanguageComBase {
 public:
  LanguageComBase();

  // Called by the owner when it wakes: a set key replaces format with its localised text.
  void Awake();
  // Shows content, or format with "{0}" replaced by content when format is set.
  void UpdateContent(const std::string& content);

  engine::Ref<engine::Text> text;
  std::string key;
  std::string format;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(LanguageComBase*));
  KEEL_HOTFIX_SLOT(Hotfix0_Awake, void(LanguageComBase*));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateContent, void(LanguageComBase*, const std::string&));
};

void RegisterComBaseBindings(script::Binder& binder);
