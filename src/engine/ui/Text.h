// Shows a line or block of text in its rect with a font: laid out by a text generator for the rect's size,
// drawn as one glyph quad per character, and measured for layout (preferred width and height).
#pragma once

#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class FieldList;

class Text : public Graphic, public ILayoutElement {
  KEEL_COMPONENT(Text, Graphic)

 public:
  using Alignment = TextAnchor;
  static constexpr int kDefaultFontSize = 14;

  static void DescribeFields(FieldList& fields);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  // The default font (FontLibrary::Default) until one is set; null shows nothing.
  const std::shared_ptr<Font>& GetFont() const;
  void SetFont(std::shared_ptr<Font> font);
  int FontSize() const { return fontSize_; }
  // A negative size is refused (logged); 0 shows nothing.
  bool SetFontSize(int size);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment);
  // With rich text, markup such as <color=#ff0000>...</color> styles the text instead of showing.
  bool RichText() const { return richText_; }
  void SetRichText(bool value);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  // The settings the text is laid out with in a box of this size.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  // The generator of the last mesh build, and one for measuring.
  TextGenerator& CachedTextGenerator() { return generator_; }
  TextGenerator& CachedTextGeneratorForLayout() { return layoutGenerator_; }
  // Pixels per unit of the canvas the text lies in (1 outside any canvas).
  float PixelsPerUnit() const;
  // The point moved onto the pixel grid of the text's canvas.
  Vector2 PixelAdjustPoint(Vector2 point) const;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  const Texture* MainTexture() const override;

 protected:
  // Texts with clickable links take <link=...> tags as markup.
  void SetLinkTags(bool value) { linkTags_ = value; }
  // Values read from a file skip the setters; a negative font size falls back to the default here.
  void OnWake() override;
  void OnPopulateMesh(VertexHelper& vh) override;
  bool MeshOutdated() const override;

 private:
  std::string text_;
  int fontSize_ = kDefaultFontSize;
  Alignment alignment_ = Alignment::UpperLeft;
  bool richText_ = true;
  bool linkTags_ = false;
  float lineSpacing_ = 1;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  mutable std::shared_ptr<Font> font_;
  mutable bool fontChosen_ = false;
  std::uint64_t builtAtlasGeneration_ = 0;
  TextGenerator generator_;
  mutable TextGenerator layoutGenerator_;
};

}  // namespace engine
