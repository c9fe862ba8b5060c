// Keeps at most one of its toggles on; with switch-off not allowed, the one that is on stays on.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;
class Toggle;

class ToggleGroup : public RectComponent {
  KEEL_COMPONENT(ToggleGroup, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }
  // Registered toggles that are on, active and enabled.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff();

  // The toggles call these.
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other toggle off.
  void NotifyToggleOn(Toggle& toggle);

 private:
  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
