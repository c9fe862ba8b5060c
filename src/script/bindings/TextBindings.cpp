/*
 * Registers Text with the script binder as engine.UI.Text on top of Graphic. Nine alignment names
 * cover three rows by three columns, and the text and its style are properties over C++ accessors.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterTextBindings(Binder& binder) {
  using engine::Text;
  using Alignment = Text::Alignment;
  // preferredWidth and preferredHeight have no setters, so scripts read them, for instance after
  // changing the text or font size. The supportRichText property is backed by RichText and
  // SetRichText.
  Class<Text>(binder, "engine.UI.Text")
      .Base<engine::Graphic>()
      .Enum<Alignment>("Alignment", {{"UpperLeft", Alignment::UpperLeft},
                                     {"UpperCenter", Alignment::UpperCenter},
                                     {"UpperRight", Alignment::UpperRight},
                                     {"MiddleLeft", Alignment::MiddleLeft},
                                     {"MiddleCenter", Alignment::MiddleCenter},
                                     {"MiddleRight", Alignment::MiddleRight},
                                     {"LowerLeft", Alignment::LowerLeft},
                                     {"LowerCenter", Alignment::LowerCenter},
                                     {"LowerRight", Alignment::LowerRight}})
      .Property("text", &Text::GetText, &Text::SetText)
      .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
      .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
      .Property("supportRichText", &Text::RichText, &Text::SetRichText)
      .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
      .Property("preferredWidth", &Text::PreferredWidth)
      .Property("preferredHeight", &Text::PreferredHeight);
}

}  // namespace script
