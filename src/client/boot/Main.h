// The main scene's relay of application events: the back key asks the publisher SDK to quit, focus
// changes go to analytics, pause and low memory to the scripts, and quitting shuts the scripts down. It
// also carries the scripts' battle display switches. Every method has a hot-fix slot.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class Main : public engine::Component {
  KEEL_COMPONENT(Main, engine::Component)

 public:
  Main();

  static void DescribeFields(engine::FieldList& fields);

  // The component woken last; null once it is destroyed. Scripts may replace it.
  static Main* Instance();
  static void SetInstance(Main* main);

  // The scripts' battle display switches; the first two are cleared when the component starts.
  bool ShowMpHp = false;
  bool ShowSkillTime = false;
  bool SetGameSpeed = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnApplicationFocus, void(Main*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnApplicationPause, void(Main*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnLowMemory, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnApplicationQuit, void(Main*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(Main*));

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnLowMemory();

  // The engine's low-memory subscription, 0 while there is none.
  int lowMemoryToken_ = 0;

  inline static engine::Ref<Main> _instance;
};

void RegisterMainBindings(script::Binder& binder);
