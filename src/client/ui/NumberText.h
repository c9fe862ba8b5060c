// Rolls a shown 64-bit number towards its target, a per-mille of the change each frame, and writes it
// abbreviated (K, M, G, T, B) into a text, optionally through a "{0}" format.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class NumberText : public engine::Component {
  KEEL_COMPONENT(NumberText, engine::Component)

 public:
  NumberText();
  static void DescribeFields(engine::FieldList& fields);

  // Shows `value` at once, without a roll.
  void InitValue(std::int64_t value);
  // Rolls by `value` from the next frame on; a roll still going on first jumps to its target.
  void AddValue(std::int64_t value);
  void SetValue(std::int64_t value);
  void UpdateUI();

  int keep = 0;
  int speed = 20;
  std::int64_t end_long_value = 0;
  std::string format;
  engine::Ref<engine::Text> text;
  bool need_change = false;
  std::int64_t delta_once = 0;
  std::int64_t cur_long_value = 0;
  bool is_add = true;
  bool show_add = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(NumberText*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(NumberText*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(NumberText*));
  KEEL_HOTFIX_SLOT(Hotfix0_InitValue, void(NumberText*, std::int64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_AddValue, void(NumberText*, std::int64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_SetValue, void(NumberText*, std::int64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateUI, void(NumberText*));

 protected:
  void OnWake() override;
  void OnUpdate() override;
};

void RegisterNumberTextBindings(script::Binder& binder);
