// Every hot-fix slot of the client by class name and registered slot name, for the script bridge that
// fills them and the tools that list them. Main thread only.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "script/HotfixSlot.h"

namespace script {

class HotfixRegistry {
 public:
  // Function-local, so registrations from any translation unit's static initialisation find it built.
  static HotfixRegistry& Instance();

  // False, logged, when the class already has a slot of that name; the first one stays.
  bool Register(HotfixSlotBase& slot);

  // Null when no such slot is registered.
  HotfixSlotBase* Find(std::string_view className, std::string_view slotName) const;
  // Sorted.
  std::vector<std::string_view> Classes() const;
  // The class's registered slot names, sorted; empty for an unknown class.
  std::vector<std::string_view> Slots(std::string_view className) const;

  // False, logged, for an unknown slot.
  bool Clear(std::string_view className, std::string_view slotName);
  void ClearAll();

 private:
  HotfixRegistry() = default;

  std::map<std::string_view, std::map<std::string_view, HotfixSlotBase*>> classes_;
};

// The static object KEEL_REGISTER_HOTFIX leaves in the class's .cpp.
class HotfixRegistration {
 public:
  explicit HotfixRegistration(HotfixSlotBase& slot) { HotfixRegistry::Instance().Register(slot); }
};

}  // namespace script

// In the class's .cpp, in the class's namespace: KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_GameStart);
// defines the slot (constant-initialised, so it reads as empty even before static initialisation reaches
// it) and registers it as "__Hotfix0_GameStart"; KEEL_REGISTER_HOTFIX(GameLogic, c_Hotfix0_ctor)
// registers "_c__Hotfix0_ctor".
#define KEEL_REGISTER_HOTFIX(Class, Slot)                                                             \
  constinit decltype(Class::Slot) Class::Slot{#Class, ::script::detail::RegisteredSlotName<#Slot>()}; \
  static const ::script::HotfixRegistration keelHotfixRegistration_##Class##_##Slot(Class::Slot)
