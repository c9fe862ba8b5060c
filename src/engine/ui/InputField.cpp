/*
 * Setters, typing and waking all pass their text through Set, which cuts it to the limit, compares
 * it with the stored text, refreshes the display and, if asked, raises the value-changed event.
 * Focus is a plain flag: activation sets it, AppendText requires it, and deactivation clears it
 * and raises the end-edit event.
 */
#include "engine/ui/InputField.h"

#include "base/Utf.h"
#include "engine/Fields.h"
#include "engine/Node.h"

namespace engine {

KEEL_REGISTER_COMPONENT(InputField, "engine.UI.InputField");

void InputField::DescribeFields(FieldList& fields) {
  fields.Add("text", &InputField::text_)
      .Add("characterLimit", &InputField::characterLimit_)
      .Add("readOnly", &InputField::readOnly_)
      .Add("textComponent", &InputField::textComponent_)
      .Add("placeholder", &InputField::placeholder_);
}

void InputField::OnWake() {
  Super::OnWake();
  // Values read from a file skip the setters.
  if (characterLimit_ < 0) characterLimit_ = 0;
  // Text within the limit equals text_ here, so Set takes its early branch, which still refreshes
  // the display.
  Set(text_, false);
}

void InputField::OnDisable() {
  // An edit cut short by disabling still reports its text to the end-edit listeners.
  if (focused_) DeactivateInputField();
  Super::OnDisable();
}

void InputField::SetText(std::string text) {
  Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  Set(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::Set(std::string text, bool notify) {
  // With a limit of 5, appending "!" to "hello" is cut back to "hello", which counts as unchanged
  // and raises no event.
  if (characterLimit_ > 0) text = base::CutToUtf16Units(text, static_cast<std::size_t>(characterLimit_));
  if (text == text_) {
    Show();
    return;
  }
  text_ = std::move(text);
  // The display is refreshed before the event, so listeners find it up to date.
  Show();
  if (notify) onValueChanged_.Invoke(text_, "InputField", GetNode().Name());
}

void InputField::Show() {
  if (Text* shown = textComponent_.Get()) shown->SetText(text_);
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (IsActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not raise it
  // twice.
  focused_ = false;
  onEndEdit_.Invoke(text_, "InputField", GetNode().Name());
}

bool InputField::AppendText(const std::string& typed) {
  if (!focused_ || readOnly_) return false;
  SetText(text_ + typed);
  return true;
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == 0) ActivateInputField();
}

}  // namespace engine
