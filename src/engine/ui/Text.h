// Shows a line or block of text in its rect. It holds what the text looks like; measuring and breaking
// it into lines belongs to a font layer that reads these settings, so nothing here knows glyphs.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class FieldList;

class Text : public Graphic {
  KEEL_COMPONENT(Text, Graphic)

 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  static constexpr int kDefaultFontSize = 14;

  static void DescribeFields(FieldList& fields);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  // A negative size is refused (logged); 0 shows nothing.
  bool SetFontSize(int size);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  // With rich text, markup such as <color=#ff0000>...</color> styles the text instead of showing.
  bool RichText() const { return richText_; }
  void SetRichText(bool value) { richText_ = value; }

 protected:
  // Values read from a file skip the setters; a negative font size falls back to the default here.
  void OnWake() override;

 private:
  std::string text_;
  int fontSize_ = kDefaultFontSize;
  Alignment alignment_ = Alignment::UpperLeft;
  bool richText_ = true;
};

}  // namespace engine
