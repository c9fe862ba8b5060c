// Lays a text out with a font: breaks it into lines, places a glyph quad per character and measures the
// preferred size. Characters are UTF-16 units: character i owns vertices 4i to 4i + 3 (top-left,
// top-right, bottom-right, bottom-left). Characters that draw nothing (markup, spaces, line breaks, the
// second unit of a surrogate pair, lines cut off by the box) get a quad of zero size at their pen
// position, so indices into the text and into the vertices always agree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/UIVertex.h"
#include "engine/text/TextGenerationSettings.h"

namespace engine {

struct UILineInfo {
  int startCharIdx = 0;
  float height = 0;
  float topY = 0;
};

class TextGenerator {
 public:
  // Lays `text` (UTF-8) out; false (with no vertices) when the settings have no font.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<UILineInfo>& Lines() const { return lines_; }
  int CharacterCount() const { return static_cast<int>(vertices_.size() / 4); }
  // The box the drawn glyphs cover, in the text's units.
  Rect Extents() const { return extents_; }

  // The width of the widest line when nothing wraps, and the height of all lines when they wrap at the
  // settings' width and may leave the box below.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<UILineInfo> lines_;
  Rect extents_;
};

}  // namespace engine
