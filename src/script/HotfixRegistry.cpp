/*
 * Looks up hot-fix slots through a two-level map, class name first and slot name second.
 * Registration objects fill it during static initialisation; later calls find, list or empty slots
 * by name. The map stores only pointers and string views, so the slots and their names must
 * outlive their use here.
 */
#include "script/HotfixRegistry.h"

#include "base/Log.h"

namespace script {
HotfixRegistry& HotfixRegistry::Instance() {
  static HotfixRegistry registry;
  return registry;
}

bool HotfixRegistry::Register(HotfixSlotBase& slot) {
  // Indexing creates the class's entry on its first slot; try_emplace leaves an existing pointer
  // untouched.
  auto [it, inserted] = classes_[slot.ClassName()].try_emplace(slot.SlotName(), &slot);
  if (!inserted) {
    base::Log::Error("hot-fix", "slot " + detail::DescribeSlot(slot.ClassName(), slot.SlotName()) +
                                    " registered twice; the first registration stays");
  }
  return inserted;
}

// Uses find, not indexing, so asking for an unknown class adds no empty entry to the list
// Classes() returns.
HotfixSlotBase* HotfixRegistry::Find(std::string_view className, std::string_view slotName) const {
  const auto found = classes_.find(className);
  if (found == classes_.end()) return nullptr;
  const auto slot = found->second.find(slotName);
  return slot == found->second.end() ? nullptr : slot->second;
}

std::vector<std::string_view> HotfixRegistry::Classes() const {
  std::vector<std::string_view> names;
  for (const auto& [name, slots] : classes_) names.push_back(name);
  return names;
}

std::vector<std::string_view> HotfixRegistry::Slots(std::string_view className) const {
  std::vector<std::string_view> names;
  const auto found = classes_.find(className);
  if (found == classes_.end()) return names;
  for (const auto& [name, slot] : found->second) names.push_back(name);
  return names;
}

bool HotfixRegistry::Clear(std::string_view className, std::string_view slotName) {
  HotfixSlotBase* slot = Find(className, slotName);
  if (!slot) {
    base::Log::Warning("hot-fix", "slot " + detail::DescribeSlot(className, slotName) +
                                      " is not registered; nothing cleared");
    return false;
  }
  // The slot stays registered and can be filled again; clearing an already empty slot also returns
  // true.
  slot->Clear();
  return true;
}

void HotfixRegistry::ClearAll() {
  for (auto& [name, slots] : classes_) {
    for (auto& [slotName, slot] : slots) slot->Clear();
  }
}

}  // namespace script
