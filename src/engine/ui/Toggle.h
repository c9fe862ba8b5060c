// An on/off switch: a click flips it when it is interactable; its check-mark graphic is enabled while it is
// on; in a group, turning one on turns the others off. Changing the value raises the value-changed event.
#pragma once

#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class FieldList;

class Toggle : public Selectable, public IPointerClickHandler {
  KEEL_COMPONENT(Toggle, Selectable)

 public:
  static void DescribeFields(FieldList& fields);

  bool IsOn() const { return isOn_; }
  // Raises the event only when the value changes. In a group that allows no switch-off, the last toggle
  // on stays on.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  ValueEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ValueEvent<bool> onValueChanged_;
};

}  // namespace engine
