/*
 * Loads a typeface, shapes text with it and keeps its drawn glyphs in one atlas texture. FromFile
 * and FromBytes both end in Open, which builds the FreeType and HarfBuzz objects over the same
 * bytes and reads the metrics; Shape, GlyphOf, Advance and Glyph need it to have succeeded. Glyph
 * draws on demand, asks Place for room in the atlas and caches the result. When the atlas is full,
 * ClearAtlas drops image and cache together and raises the generation number.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/Log.h"

namespace engine {

namespace {

// Empty texels kept to the right of and above each glyph, so neighbours in the atlas do not touch.
constexpr int kGlyphPadding = 1;

// One library for the process, started on first use and not shut down here, so faces may be
// released as late as static destruction. A failed start is logged once and gives null from then
// on.
FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) base::Log::Error("Font", "FreeType could not be started");
    return created;
  }();
  return library;
}

// Size in the high 32 bits, glyph id in the low ones: glyph 5 at 16 px is 0x1000000005. The same
// glyph at two sizes therefore has two cache entries.
std::uint64_t GlyphKey(std::uint32_t glyph, int pixelSize) {
  return (static_cast<std::uint64_t>(pixelSize) << 32) | glyph;
}

}  // namespace

// Owns the library handles for one font. Each starts null and is tested on release, so an Open
// that fails halfway cleans up too.
struct Font::Faces {
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  // The size last set on the face; 0 until Glyph sets one.
  int pixelSize = 0;

  ~Faces() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
  }
};

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    base::Log::Error("Font", "cannot open the font file {0}", path);
    return nullptr;
  }
  // An empty file passes this point and is turned down by Open, which finds no bytes.
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return FromBytes(path, std::move(bytes), faceIndex);
}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes, int faceIndex) {
  // Token is private to Font, so outside code goes through the factories although make_shared
  // needs a public constructor.
  auto font = std::make_shared<Font>(Token{}, std::move(name), std::move(bytes));
  if (!font->Open(faceIndex)) return nullptr;
  return font;
}

Font::Font(Token, std::string name, std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  SetName(std::move(name));
}

Font::~Font() = default;

bool Font::Open(int faceIndex) {
  FT_Library library = FreeType();
  if (!library || bytes_.empty()) {
    base::Log::Error("Font", "{0}: no font data", Name());
    return false;
  }
  faces_ = std::make_unique<Faces>();
  // FreeType reads from this memory without copying it, and the HarfBuzz blob below does the same.
  // The bytes must stay unchanged while the faces live; bytes_ is declared before faces_, so it is
  // destroyed after them.
  if (FT_New_Memory_Face(library, bytes_.data(), static_cast<FT_Long>(bytes_.size()), faceIndex,
                         &faces_->face) != 0 ||
      !FT_IS_SCALABLE(faces_->face)) {
    base::Log::Error("Font", "{0}: not a scalable font FreeType reads (face {1})", Name(), faceIndex);
    return false;
  }
  faces_->blob =
      hb_blob_create(reinterpret_cast<const char*>(bytes_.data()), static_cast<unsigned>(bytes_.size()),
                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  faces_->hbFace = hb_face_create(faces_->blob, static_cast<unsigned>(faceIndex));
  faces_->hbFont = hb_font_create(faces_->hbFace);
  unitsPerEm_ = faces_->face->units_per_EM > 0 ? faces_->face->units_per_EM : 1000;
  // With the scale equal to the units per em, HarfBuzz reports advances in font units, which
  // callers multiply by size / UnitsPerEm().
  hb_font_set_scale(faces_->hbFont, unitsPerEm_, unitsPerEm_);
  ascent_ = static_cast<float>(faces_->face->ascender);
  // FreeType gives the descender as a negative number for depths below the baseline, hence the
  // sign change.
  descent_ = static_cast<float>(-faces_->face->descender);
  lineDistance_ = static_cast<float>(faces_->face->height);
  if (lineDistance_ <= 0) lineDistance_ = ascent_ + descent_;
  // Also gives the atlas its size and takes the generation from 0 to 1.
  ClearAtlas();
  return true;
}

void Font::SetFallback(std::shared_ptr<Font> font) {
  // A font that was its own fallback would hold a shared_ptr to itself and not be freed.
  if (font.get() == this) return;
  fallback_ = std::move(font);
}

std::vector<Font::ShapedGlyph> Font::Shape(std::u32string_view text,
                                           std::span<const std::uint32_t> clusters) const {
  std::vector<ShapedGlyph> out;
  if (text.empty()) return out;
  hb_buffer_t* buffer = hb_buffer_create();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cluster number travels through shaping with the character, which lets each glyph be
    // traced back even when the glyph order differs from the text. Characters beyond the end of
    // clusters get 0.
    hb_buffer_add(buffer, static_cast<hb_codepoint_t>(text[i]), i < clusters.size() ? clusters[i] : 0);
  }
  // hb_buffer_add leaves the content type unset, and guessing the script and direction needs it to
  // be Unicode.
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_guess_segment_properties(buffer);
  // Value 0 switches a feature off, and the range 0 to ~0u covers the whole buffer.
  static const hb_feature_t kNoLigatures[] = {{HB_TAG('l', 'i', 'g', 'a'), 0, 0, ~0u},
                                              {HB_TAG('c', 'l', 'i', 'g'), 0, 0, ~0u}};
  hb_shape(faces_->hbFont, buffer, kNoLigatures, 2);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  out.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance)});
  }
  hb_buffer_destroy(buffer);
  return out;
}

std::uint32_t Font::GlyphOf(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(faces_->hbFont, character, &glyph) ? glyph : 0;
}

float Font::Advance(std::uint32_t glyph) const {
  return static_cast<float>(hb_font_get_glyph_h_advance(faces_->hbFont, glyph));
}

// The returned reference points into glyphs_ and lasts until the atlas is cleared, which a later
// call for a new glyph can do; copy the image to keep it longer.
const Font::GlyphImage& Font::Glyph(std::uint32_t glyph, int pixelSize) {
  const std::uint64_t key = GlyphKey(glyph, pixelSize);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  GlyphImage image;
  FT_Face face = faces_->face;
  // The face holds one size at a time, so it is switched only when a glyph of another size is due.
  if (faces_->pixelSize != pixelSize) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    faces_->pixelSize = pixelSize;
  }
  if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
    base::Log::Warning("Font", "{0}: glyph {1} cannot be drawn at {2} px", Name(), glyph, pixelSize);
    // Caches the empty image, so the same failure is not tried and logged on each request.
    return glyphs_.emplace(key, image).first->second;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  int x = 0;
  int y = 0;
  if (w > 0 && h > 0) {
    if (!Place(w, h, x, y)) {
      base::Log::Warning("Font", "{0}: the glyph atlas is full; it starts again", Name());
      // Earlier uvs become invalid here; holders notice by comparing AtlasGeneration().
      ClearAtlas();
      Place(w, h, x, y);
    }
    // Bitmap rows run top down; atlas rows run bottom up.
    for (int row = 0; row < h; ++row) {
      // pitch is the byte distance between rows and may differ from the width.
      const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
      for (int col = 0; col < w; ++col)
        atlas_.SetPixel(x + col, y + h - 1 - row, Color32{255, 255, 255, src[col]});
    }
    image.left = static_cast<float>(face->glyph->bitmap_left);
    image.top = static_cast<float>(face->glyph->bitmap_top);
    image.width = static_cast<float>(w);
    image.height = static_cast<float>(h);
    const float side = static_cast<float>(kAtlasSide);
    image.uv = Rect{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(w) / side,
                    static_cast<float>(h) / side};
    atlas_.Apply();
  }
  return glyphs_.emplace(key, image).first->second;
}

// Packs glyphs left to right on shelves stacked upwards; a shelf is as high as its tallest glyph
// plus padding. A 10 wide glyph at shelfX_ 2040 needs 2051 texels, more than 2048, so it opens a
// new shelf at x 0. x and y are written only on success.
bool Font::Place(int width, int height, int& x, int& y) {
  if (width + kGlyphPadding > kAtlasSide || height + kGlyphPadding > kAtlasSide) return false;
  if (shelfX_ + width + kGlyphPadding > kAtlasSide) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + kGlyphPadding > kAtlasSide) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kGlyphPadding;
  shelfHeight_ = std::max(shelfHeight_, height + kGlyphPadding);
  return true;
}

void Font::ClearAtlas() {
  atlas_.Resize(kAtlasSide, kAtlasSide);
  // Cached images hold uvs into the erased texture, so they must go with it.
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++atlasGeneration_;
  atlas_.Apply();
}

}  // namespace engine
