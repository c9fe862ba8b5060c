// A typeface read from TrueType/OpenType bytes: shaping through HarfBuzz, metrics and glyph bitmaps through
// FreeType, and the atlas texture that holds the glyphs texts have drawn so far. A font is an engine object
// held by std::shared_ptr and made from bytes, so a bundle can hand one out as well as a file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Texture.h"
#include "engine/math/Rect.h"

namespace engine {

class Font : public Object {
  struct Token {
    explicit Token() = default;
  };

 public:
  // One glyph as the font shapes it: the glyph id (0: the font lacks the character) and its advance in
  // font units. `cluster` is the caller's index of the character the glyph belongs to.
  struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    float advance = 0;
  };
  // A glyph drawn at one pixel size: where its bitmap sits relative to the pen on the baseline (y up) and
  // where it lies in the atlas (uv in [0, 1], v up). An empty bitmap (a space) has a zero size.
  struct GlyphImage {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    Rect uv;
  };

  // Null (logged, naming the font) when the bytes are not a font the libraries read.
  static std::shared_ptr<Font> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                         int faceIndex = 0);
  // Null (logged) when the file is missing or unreadable.
  static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0);

  Font(Token, std::string name, std::vector<std::uint8_t> bytes);
  ~Font() override;

  int UnitsPerEm() const { return unitsPerEm_; }
  // Font units above and below the baseline (descent positive downwards) and the advised line distance.
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineDistance() const { return lineDistance_; }

  // Shapes `text`; clusters[i] is the caller's index of text[i]. Ligatures are off, so every character
  // gets its own glyph and a text's glyphs map one to one onto the characters that show.
  std::vector<ShapedGlyph> Shape(std::u32string_view text, std::span<const std::uint32_t> clusters) const;
  std::uint32_t GlyphOf(char32_t character) const;
  float Advance(std::uint32_t glyph) const;

  // Rasterises a glyph into the atlas the first time it is asked for at that size.
  const GlyphImage& Glyph(std::uint32_t glyph, int pixelSize);
  // The glyph atlas: white texels whose alpha is the coverage.
  const Texture& Atlas() const { return atlas_; }
  // Raised when a full atlas was cleared; text laid out before holds stale uvs and is laid out again.
  std::uint64_t AtlasGeneration() const { return atlasGeneration_; }

  // Where characters this font lacks are taken from.
  const std::shared_ptr<Font>& Fallback() const { return fallback_; }
  void SetFallback(std::shared_ptr<Font> font);

  static constexpr int kAtlasSide = 2048;

 private:
  struct Faces;
  bool Open(int faceIndex);
  bool Place(int width, int height, int& x, int& y);
  void ClearAtlas();

  std::vector<std::uint8_t> bytes_;
  std::unique_ptr<Faces> faces_;
  int unitsPerEm_ = 1000;
  float ascent_ = 0;
  float descent_ = 0;
  float lineDistance_ = 0;
  std::shared_ptr<Font> fallback_;
  // The font's own, outside any world's asset store: fonts outlive worlds.
  Texture atlas_;
  std::uint64_t atlasGeneration_ = 0;
  std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
};

}  // namespace engine
