/*
 * Tracks toggles through references and switches them by calling back into their setters. A toggle
 * registers itself, reports when it goes on, and asks ActiveToggles whether it is the last one on
 * before it goes off.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/Fields.h"
#include "engine/ui/Toggle.h"

namespace engine {

KEEL_REGISTER_COMPONENT(ToggleGroup, "engine.UI.ToggleGroup");

void ToggleGroup::DescribeFields(FieldList& fields) {
  fields.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const auto& ref : toggles_) {
    if (Toggle* t = ref.Get(); t && t->IsOn() && t->IsActiveAndEnabled()) on.push_back(t);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allowed = allowSwitchOff_;
  // Lifted for the loop, since otherwise the last active toggle would refuse to go off.
  allowSwitchOff_ = true;
  // Iterates over a copy because value-changed listeners run inside SetIsOn and may register or
  // unregister toggles.
  for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* t = ref.Get()) t->SetIsOn(false);
  }
  allowSwitchOff_ = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& ref : toggles_) {
    if (ref.Get() == &toggle) return;
  }
  // References whose toggle is gone are dropped here, so the list does not grow with dead entries.
  std::erase_if(toggles_, [](const Ref<Toggle>& ref) { return !ref; });
  toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return !ref || ref.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
  for (const auto& ref : std::vector<Ref<Toggle>>(toggles_)) {
    if (Toggle* t = ref.Get(); t && t != &toggle) t->SetIsOn(false);
  }
}

}  // namespace engine
