// What a text generator needs to lay a text out: the font and size, the box and how text may leave it,
// alignment, line spacing, colour and markup.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Font;

enum class TextAnchor {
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
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
  std::shared_ptr<Font> font;
  int fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  // With rich text: <link=...> tags are markup (texts with clickable links).
  bool linkTags = false;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // The box, in the text's units, and where its origin lies in it (0, 0: bottom-left).
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
  Color color = Color::White();
  // Pixels per unit: glyphs are drawn at fontSize * scaleFactor pixels and the layout divided back.
  float scaleFactor = 1;
};

}  // namespace engine
