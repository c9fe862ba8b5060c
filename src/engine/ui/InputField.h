// An editable line of text: the text shows in its text component, the placeholder while it is empty; a
// character limit (in UTF-16 units, 0 for none) cuts what is set or typed. A click focuses it; typed text
// arrives through AppendText while focused; losing focus ends the edit.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/ValueEvent.h"

namespace engine {

class FieldList;

class InputField : public Selectable, public IPointerClickHandler {
  KEEL_COMPONENT(InputField, Selectable)

 public:
  static void DescribeFields(FieldList& fields);

  const std::string& GetText() const { return text_; }
  // Cut to the character limit; raises the value-changed event when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int CharacterLimit() const { return characterLimit_; }
  // Negative limits count as 0 (none); the current text is cut to a new limit.
  void SetCharacterLimit(int limit);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* Placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: raises the end-edit event with the text.
  void DeactivateInputField();
  // Typing while focused and not read-only; false otherwise.
  bool AppendText(const std::string& typed);

  ValueEvent<std::string>& OnValueChanged() { return onValueChanged_; }
  ValueEvent<std::string>& OnEndEdit() { return onEndEdit_; }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  ValueEvent<std::string> onValueChanged_;
  ValueEvent<std::string> onEndEdit_;
};

}  // namespace engine
