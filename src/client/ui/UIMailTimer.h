// Counts down the remaining time of each mail of a mail list once a second while enabled, and writes it
// with the localised day, hour, minute and second words (only the largest unit).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIMailTimer : public engine::Component {
  KEEL_COMPONENT(UIMailTimer, engine::Component)

 public:
  UIMailTimer();

  // Remaining seconds of a mail, at least 0, added or replaced.
  void AddTmsEnd(const std::string& mailId, std::int64_t timer);
  bool ChargeTrans(const std::string& id);
  // The active mail item whose id is `id`, or null.
  engine::Transform* GetChargeTrans(const std::string& id);
  // Clears the id of every inactive mail item (its id node is renamed "A_").
  void SetchildName();
  std::string TimeFormat(std::int64_t time);
  engine::Routine StartTimer();

  std::string day;
  std::string hour;
  std::string minute;
  std::string second;
  std::map<std::string, std::int64_t> tmsEnd;
  engine::Ref<engine::Transform> parent;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIMailTimer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(UIMailTimer*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(UIMailTimer*));
  KEEL_HOTFIX_SLOT(Hotfix0_AddTmsEnd, void(UIMailTimer*, const std::string&, std::int64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_ChargeTrans, bool(UIMailTimer*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetChargeTrans, engine::Transform*(UIMailTimer*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_SetchildName, void(UIMailTimer*));
  KEEL_HOTFIX_SLOT(Hotfix0_TimeFormat, std::string(UIMailTimer*, std::int64_t));

 protected:
  void OnWake() override;
  // The countdown routine runs on the component, so disabling it stops the countdown.
  void OnEnable() override;
};

void RegisterUIMailTimerBindings(script::Binder& binder);
