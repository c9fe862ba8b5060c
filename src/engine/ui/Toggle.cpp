/*
 * Holds an on/off value and sends clicks and both setters through Set, which asks whether the
 * group lets it go off, stores the value, has the group switch the others off, updates the graphic
 * and raises the event last. Waking joins the group and destruction leaves it.
 */
#include "engine/ui/Toggle.h"

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Toggle, "engine.UI.Toggle");

void Toggle::DescribeFields(FieldList& fields) {
  fields.Add("isOn", &Toggle::isOn_).Add("group", &Toggle::group_).Add("graphic", &Toggle::graphic_);
}

void Toggle::OnWake() {
  Super::OnWake();
  if (group_) group_->Register(*this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(*this);
  Super::OnDestroy();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (group) {
    // Registering comes first, so the group already counts this toggle when the others ask whether
    // they may go off.
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::Set(bool value, bool notify) {
  if (value == isOn_) return;
  if (!value && group_ && !group_->AllowSwitchOff() && IsActiveAndEnabled() &&
      group_->ActiveToggles() == std::vector<Toggle*>{this}) {
    return;
  }
  // Stored before the group is told: with A on and an active B switching on, A then finds two
  // active toggles instead of only itself and may go off.
  isOn_ = value;
  if (value && group_) group_->NotifyToggleOn(*this);
  ShowGraphic();
  if (notify) onValueChanged_.Invoke(isOn_, "Toggle", GetNode().Name());
}

void Toggle::ShowGraphic() {
  if (graphic_) graphic_->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
