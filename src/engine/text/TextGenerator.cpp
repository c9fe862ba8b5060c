/*
 * Lays text out into one quad per UTF-16 unit and measures it without drawing. Arrange does the
 * common work: ReadCharacters styles and shapes the text into Char entries, then lines are broken
 * greedily and measured by MeasureLine. Populate places those lines in the box by anchor and pivot
 * and fills vertices_, lines_ and extents_, which each call starts afresh. The preferred sizes
 * come from Arrange alone. Unit i of the UTF-16 text keeps index i throughout, markup included.
 */
#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/Utf.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {

// Sideways shift per unit of height above the baseline.
constexpr float kItalicSlant = 0.21f;
// Slack for rounding, so text exactly as wide or as high as its box still fits.
constexpr float kFitTolerance = 0.001f;

// One UTF-16 unit of the text. Markup and the second half of a surrogate pair keep code 0, no font
// and no advance, so they hold their index but take no room.
struct Char {
  char32_t code = 0;
  bool draws = false;  // a visible character with a glyph of its own
  bool newline = false;
  bool space = false;
  bool breakAfter = false;
  float advance = 0;
  int size = 0;
  Font* font = nullptr;
  std::uint32_t glyph = 0;
  const CharStyle* style = nullptr;
};

struct Line {
  int start = 0;
  int end = 0;  // one past the last character
  float width = 0;
  float height = 0;
  float ascent = 0;
};

// Each Char points into styles, so that vector must not be resized once the characters are read.
// Moving an Arrangement keeps the pointers good; a copy's would still point into the source.
struct Arrangement {
  std::vector<CharStyle> styles;
  std::vector<Char> chars;
  std::vector<Line> lines;
  float width = 0;
  float height = 0;
};

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool IsBreakingSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

// Works in three steps: decode the units and collect those to shape, give each shaped glyph back
// to its character, then mark where lines may break. Tags are left out of the shaped string, so
// text on both sides of a tag is shaped as one run.
void ReadCharacters(std::u16string_view text, const TextGenerationSettings& settings, Arrangement& out) {
  Font& font = *settings.font;
  std::vector<std::string> linkIds;
  out.styles = settings.richText ? ParseRichText(text, settings.linkTags ? &linkIds : nullptr)
                                 : std::vector<CharStyle>(text.size());
  out.chars.resize(text.size());
  std::u32string shaped;
  std::vector<std::uint32_t> clusters;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Char& c = out.chars[i];
    c.style = &out.styles[i];
    c.size = out.styles[i].size > 0 ? out.styles[i].size : settings.fontSize;
    if (out.styles[i].markup) continue;
    char32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
      // second unit gets a style and size but no code.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      out.chars[i + 1].style = &out.styles[i + 1];
      out.chars[i + 1].size = c.size;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      // A code above 0xFFFF on the unit before shows that this low half was already used in a
      // pair. Any other lone surrogate becomes the replacement character.
      if (i > 0 && text[i - 1] >= 0xD800 && text[i - 1] <= 0xDBFF && out.chars[i - 1].code > 0xFFFF) continue;
      code = base::kReplacementCharacter;
    }
    c.code = code;
    c.newline = code == U'\n';
    c.space = IsBreakingSpace(code);
    // Line ends stay out of shaping and so have neither a glyph nor an advance.
    if (c.newline || code == U'\r') continue;
    shaped.push_back(code);
    clusters.push_back(static_cast<std::uint32_t>(i));
  }
  for (const Font::ShapedGlyph& g : font.Shape(shaped, clusters)) {
    Char& c = out.chars[g.cluster];
    // Only the first glyph is kept for drawing; further ones just widen the character.
    if (c.font) {  // a second glyph of the same character
      c.advance += g.advance * static_cast<float>(c.size) / static_cast<float>(font.UnitsPerEm());
      continue;
    }
    Font* source = &font;
    std::uint32_t glyph = g.glyph;
    float advance = g.advance;
    // Glyph 0 means the font lacks the character. Only the direct fallback is asked; if it lacks
    // the character too, the first font's glyph 0 is kept.
    if (glyph == 0 && font.Fallback()) {
      if (const std::uint32_t other = font.Fallback()->GlyphOf(c.code)) {
        source = font.Fallback().get();
        glyph = other;
        advance = source->Advance(glyph);
      }
    }
    c.font = source;
    c.glyph = glyph;
    c.draws = !c.space;
    // Divides by the units of the font that supplied the glyph, as the two fonts may differ. An
    // advance of 1024 in a 2048 unit font at size 20 is 10.
    c.advance = advance * static_cast<float>(c.size) / static_cast<float>(source->UnitsPerEm());
  }
  for (std::size_t i = 0; i + 1 < out.chars.size(); ++i) {
    const char32_t here = out.chars[i].code;
    std::size_t next = i + 1;
    while (next < out.chars.size() && out.chars[next].code == 0) ++next;
    const char32_t after = next < out.chars.size() ? out.chars[next].code : 0;
    // A break is allowed after a space and on either side of a CJK character. Units with code 0
    // are stepped over, so a tag between two characters does not hide the break.
    out.chars[i].breakAfter = IsBreakingSpace(here) || IsCjk(here) || IsCjk(after);
  }
}

// The largest character size on the line sets its height and ascent, always by the main font's
// metrics. Spaces at the very end do not count towards the width: advances 10, 10 and a final
// space of 4 give 20. Line spacing stretches the height but not the ascent.
void MeasureLine(const TextGenerationSettings& settings, Arrangement& a, Line& line) {
  const Font& font = *settings.font;
  int size = 0;
  float width = 0;
  float trailing = 0;
  for (int i = line.start; i < line.end; ++i) {
    const Char& c = a.chars[static_cast<std::size_t>(i)];
    if (c.font || c.space) size = std::max(size, c.size);
    width += c.advance;
    trailing = (c.space || c.newline) ? trailing + c.advance : 0;
  }
  // An empty line, or one with just a newline, is as high as the text's own size.
  if (size == 0) size = settings.fontSize;
  const float scale = static_cast<float>(size) / static_cast<float>(font.UnitsPerEm());
  line.width = width - trailing;
  line.ascent = font.Ascent() * scale;
  line.height = font.LineDistance() * scale * settings.lineSpacing;
}

Arrangement Arrange(std::u16string_view text, const TextGenerationSettings& settings, bool wrap) {
  Arrangement a;
  ReadCharacters(text, settings, a);
  const float limit =
      wrap ? settings.generationExtents.x + kFitTolerance : std::numeric_limits<float>::infinity();
  const int count = static_cast<int>(a.chars.size());
  int lineStart = 0;
  int lastBreak = -1;
  bool lineHasGlyph = false;
  float x = 0;
  // Closes the line before `end` and resets the state for the next one, which starts there.
  auto endLine = [&](int end) {
    Line line{lineStart, end};
    MeasureLine(settings, a, line);
    a.lines.push_back(line);
    lineStart = end;
    lastBreak = -1;
    lineHasGlyph = false;
    x = 0;
  };
  for (int i = 0; i < count;) {
    const Char& c = a.chars[static_cast<std::size_t>(i)];
    if (c.newline) {
      // The newline belongs to the line it ends.
      endLine(i + 1);
      i = lineStart;
      continue;
    }
    // Breaks only after something drawable is on the line, so a character wider than the box still
    // gets placed and the loop moves on. Spaces may run past the limit.
    if (lineHasGlyph && !c.space && x + c.advance > limit) {
      // Goes back to the last allowed break, or splits the word if there is none. With a limit of
      // 50 and advances of 10, "aaa bbb" overflows at the second b, so the line ends at 4, after
      // the space, and both b's are measured again on the next line.
      endLine(lastBreak > lineStart ? lastBreak : i);
      i = lineStart;
      continue;
    }
    x += c.advance;
    if (c.draws) lineHasGlyph = true;
    if (c.breakAfter) lastBreak = i + 1;
    ++i;
  }
  // Runs even with nothing left: empty text has one line, and "a\n" has two.
  endLine(count);
  for (const Line& line : a.lines) {
    a.width = std::max(a.width, line.width);
    a.height += line.height;
  }
  return a;
}

TextGenerationSettings Usable(const TextGenerationSettings& settings) {
  TextGenerationSettings usable = settings;
  // A NaN passes the first comparison, so the finite test is needed as well.
  if (usable.scaleFactor <= 0 || !std::isfinite(usable.scaleFactor)) usable.scaleFactor = 1;
  return usable;
}

Color32 ColorOf(const Char& c, const TextGenerationSettings& settings) {
  if (!c.style || !c.style->hasColor) return settings.color;
  Color color = c.style->color;
  // A tag's colour replaces the text's, but its alpha is multiplied, so fading the text fades
  // tagged parts too.
  color.a *= settings.color.a;
  return color;
}

}  // namespace

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& given) {
  vertices_.clear();
  lines_.clear();
  extents_ = Rect{};
  // Returns after the old results were cleared, so a refused call leaves no stale mesh.
  if (!given.font || given.fontSize <= 0) return false;
  const TextGenerationSettings settings = Usable(given);
  const std::u16string units = base::Utf8ToUtf16(text);
  Arrangement a = Arrange(units, settings, settings.horizontalOverflow == HorizontalWrapMode::Wrap);

  const Vector2 box = settings.generationExtents;
  const float left = -settings.pivot.x * box.x;
  const float bottom = -settings.pivot.y * box.y;
  // Relies on TextAnchor listing three rows of three: MiddleRight is 5, which gives column 2 and
  // row 1.
  const int anchor = static_cast<int>(settings.textAnchor);
  const int column = anchor % 3;
  const int row = anchor / 3;
  // Top edge of the first line. In a box 100 high with pivot 0.5, bottom is -50; text 40 high
  // starts at 50 for the upper row, 20 for the middle and -10 for the lower.
  float top = bottom + box.y;
  if (row == 1) top = bottom + box.y / 2 + a.height / 2;
  if (row == 2) top = bottom + a.height;

  // Four vertices for each unit, drawn or not, so unit i owns vertices 4i to 4i + 3.
  vertices_.resize(a.chars.size() * 4);
  float minX = std::numeric_limits<float>::infinity();
  float minY = minX;
  float maxX = -minX;
  float maxY = -minX;
  float lineTop = top;
  for (const Line& line : a.lines) {
    // A line whose lower edge falls below the box is dropped whole. It still gets its entry in
    // lines_ and its collapsed quads.
    const bool cut = settings.verticalOverflow == VerticalWrapMode::Truncate &&
                     lineTop - line.height < bottom - kFitTolerance;
    lines_.push_back({line.start, line.height, lineTop});
    float pen = left;
    if (column == 1) pen = left + (box.x - line.width) / 2;
    if (column == 2) pen = left + box.x - line.width;
    const float baseline = lineTop - line.ascent;
    for (int i = line.start; i < line.end; ++i) {
      const Char& c = a.chars[static_cast<std::size_t>(i)];
      UIVertex* quad = &vertices_[static_cast<std::size_t>(i) * 4];
      for (int k = 0; k < 4; ++k) {
        // Collapses the quad to the pen position, so spaces, markup and cut lines cover no area
        // yet still carry a place.
        quad[k].position = Vector3{pen, baseline, 0};
        quad[k].color = ColorOf(c, settings);
      }
      if (c.draws && !cut) {
        // Glyphs are drawn at a whole pixel size and scaled back by unit: size 14 at scale 1.5 is
        // 21 px, and unit is 14 / 21.
        const int pixels =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(c.size) * settings.scaleFactor)));
        const Font::GlyphImage g = settings.font->Glyph(*c.font, c.glyph, pixels);
        const float unit = static_cast<float>(c.size) / static_cast<float>(pixels);
        const float x0 = pen + g.left * unit;
        const float y1 = baseline + g.top * unit;
        const float x1 = x0 + g.width * unit;
        const float y0 = y1 - g.height * unit;
        const float slant = c.style && c.style->italic ? kItalicSlant : 0;
        const Vector2 uv0{g.uv.x, g.uv.y};
        const Vector2 uv1{g.uv.x + g.uv.width, g.uv.y + g.uv.height};
        // Corners run top left, top right, bottom right, bottom left, and the uvs below follow the
        // same order with v pointing up. The slant moves points above the baseline right and those
        // below it left.
        quad[0].position = {x0 + (y1 - baseline) * slant, y1, 0};
        quad[1].position = {x1 + (y1 - baseline) * slant, y1, 0};
        quad[2].position = {x1 + (y0 - baseline) * slant, y0, 0};
        quad[3].position = {x0 + (y0 - baseline) * slant, y0, 0};
        quad[0].uv0 = {uv0.x, uv1.y, 0, 0};
        quad[1].uv0 = {uv1.x, uv1.y, 0, 0};
        quad[2].uv0 = {uv1.x, uv0.y, 0, 0};
        quad[3].uv0 = {uv0.x, uv0.y, 0, 0};
        // Extents cover visible bitmaps only and take the upright box, without the italic shift.
        if (g.width > 0) {
          minX = std::min(minX, x0);
          maxX = std::max(maxX, x1);
          minY = std::min(minY, y0);
          maxY = std::max(maxY, y1);
        }
      }
      // In a cut line the pen stands still, so its quads all sit where the line starts.
      if (!cut) pen += c.advance;
    }
    lineTop -= line.height;
  }
  // With nothing drawn, minX is still infinite and the extents stay empty.
  if (minX <= maxX) extents_ = Rect::MinMax(minX, minY, maxX, maxY);
  return true;
}

// Measures without wrapping, so only newlines end a line and the widest line counts.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font || settings.fontSize <= 0) return 0;
  return Arrange(base::Utf8ToUtf16(text), Usable(settings), false).width;
}

// Wraps at the box width whatever horizontalOverflow says, and sums the heights of all lines,
// including those Populate would cut.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font || settings.fontSize <= 0) return 0;
  return Arrange(base::Utf8ToUtf16(text), Usable(settings), true).height;
}

}  // namespace engine
