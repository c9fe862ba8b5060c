/*
 * Holds a text and its style, and turns them into glyph quads on demand. The setters here mark the
 * vertices dirty, and OnPopulateMesh later lays the text out with the settings from
 * GetGenerationSettings, which measuring uses as well. Drawing and measuring have separate
 * generators, so asking for a preferred size leaves the last built mesh data untouched.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Text, "engine.UI.Text");

void Text::DescribeFields(FieldList& fields) {
  fields.Add("text", &Text::text_)
      .Add("fontSize", &Text::fontSize_)
      .Add("alignment", &Text::alignment_)
      .Add("richText", &Text::richText_)
      .Add("lineSpacing", &Text::lineSpacing_)
      .Add("horizontalOverflow", &Text::horizontalOverflow_)
      .Add("verticalOverflow", &Text::verticalOverflow_);
}

void Text::OnWake() {
  Super::OnWake();
  // Passes the loaded size through the setter for its check and its log message.
  if (!SetFontSize(fontSize_)) fontSize_ = kDefaultFontSize;
}

// An equal text returns early and costs no rebuild, so callers may set it every frame.
void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
}

const std::shared_ptr<Font>& Text::GetFont() const {
  // The flag, not a null test, decides this: a font set to null on purpose stays null. Looking the
  // default up on first use is why the members are mutable.
  if (!fontChosen_) {
    font_ = FontLibrary::Default();
    fontChosen_ = true;
  }
  return font_;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  fontChosen_ = true;
  SetVerticesDirty();
}

bool Text::SetFontSize(int size) {
  if (size < 0) {
    base::Log::Error("Text", "node '{0}': the font size {1} is negative", GetNode().Name(), size);
    return false;
  }
  fontSize_ = size;
  SetVerticesDirty();
  return true;
}

void Text::SetAlignment(Alignment alignment) {
  alignment_ = alignment;
  SetVerticesDirty();
}

void Text::SetRichText(bool value) {
  richText_ = value;
  SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  horizontalOverflow_ = mode;
  SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  verticalOverflow_ = mode;
  SetVerticesDirty();
}

float Text::PixelsPerUnit() const {
  const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Rounds in pixels and converts back: at a scale of 2, 1.3 becomes 2.6, then 3, then 1.5 units.
Vector2 Text::PixelAdjustPoint(Vector2 point) const {
  const float scale = PixelsPerUnit();
  return Vector2{std::round(point.x * scale) / scale, std::round(point.y * scale) / scale};
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings settings;
  settings.font = GetFont();
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.linkTags = linkTags_;
  settings.textAnchor = alignment_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.generationExtents = extents;
  settings.pivot = GetRectTransform().Pivot();
  settings.color = GetColor();
  settings.scaleFactor = PixelsPerUnit();
  return settings;
}

// Measured with empty extents, so the rect's present size does not enter the settings.
float Text::PreferredWidth() const {
  TextGenerationSettings settings = GetGenerationSettings(Vector2{});
  return layoutGenerator_.GetPreferredWidth(text_, settings);
}

// Uses the rect's current size, so the width should be settled before the height is asked for.
float Text::PreferredHeight() const {
  TextGenerationSettings settings = GetGenerationSettings(GetRectTransform().Size());
  return layoutGenerator_.GetPreferredHeight(text_, settings);
}

const Texture* Text::MainTexture() const {
  const std::shared_ptr<Font>& font = GetFont();
  return font ? &font->Atlas() : nullptr;
}

// Quads refer to places in the font's atlas, so a mesh built for another atlas generation has to
// be rebuilt.
bool Text::MeshOutdated() const {
  const std::shared_ptr<Font>& font = GetFont();
  return font && font->AtlasGeneration() != builtAtlasGeneration_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  const std::shared_ptr<Font>& font = GetFont();
  if (!font) return;
  generator_.Populate(text_, GetGenerationSettings(GetRectTransform().Size()));
  // Read after Populate, so a generation change during the layout itself does not mark the new
  // mesh as outdated.
  builtAtlasGeneration_ = font->AtlasGeneration();
  const std::vector<UIVertex>& vertices = generator_.Vertices();
  // Four vertices make one quad; an incomplete group at the end is dropped, so 10 vertices give
  // two quads.
  for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
    const UIVertex quad[4] = {vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 3]};
    vh.AddUIVertexQuad(quad);
  }
}

}  // namespace engine
