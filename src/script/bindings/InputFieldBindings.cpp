/*
 * Registers InputField with the script binder as engine.UI.InputField on top of Selectable. Text
 * and settings map straight to getters and setters, while the two events are reached through small
 * lambdas that add a script callback to OnValueChanged or OnEndEdit.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterInputFieldBindings(Binder& binder) {
  using engine::InputField;
  // isFocused has a getter and no setter; focus is changed through the ActivateInputField and
  // DeactivateInputField methods.
  Class<InputField>(binder, "engine.UI.InputField")
      .Base<engine::Selectable>()
      .Property("text", &InputField::GetText, &InputField::SetText)
      .Property("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit)
      .Property("readOnly", &InputField::ReadOnly, &InputField::SetReadOnly)
      .Property("textComponent", &InputField::TextComponent, &InputField::SetTextComponent)
      .Property("placeholder", &InputField::Placeholder, &InputField::SetPlaceholder)
      .Property("isFocused", &InputField::IsFocused)
      .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify)
      .Method("ActivateInputField", &InputField::ActivateInputField)
      .Method("DeactivateInputField", &InputField::DeactivateInputField)
      .Method("AddValueChangedListener",
              [](InputField& i, std::function<void(std::string)> f) {
                // The callback is taken by value and moved on, which spares a second copy of the
                // std::function. The result of AddListener goes back to the script.
                return i.OnValueChanged().AddListener(std::move(f));
              })
      .Method("AddEndEditListener",
              [](InputField& i, std::function<void(std::string)> f) {
                return i.OnEndEdit().AddListener(std::move(f));
              })
      .Method("RemoveAllListeners", [](InputField& i) {
        // One script call clears both events, so a script cannot drop its value listeners through
        // it and keep the end-edit ones.
        i.OnValueChanged().RemoveAllListeners();
        i.OnEndEdit().RemoveAllListeners();
      });
}

}  // namespace script
