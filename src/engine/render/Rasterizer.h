// Fills triangles into a frame: colour and one texture interpolated across the triangle, the texture
// sampled bilinearly and clamped at its edges, blended over what is there. Pixels whose centres lie on a
// shared edge belong to exactly one of the two triangles (the top-left rule), so quads draw each pixel once.
#pragma once

#include "engine/render/Frame.h"

namespace engine {

struct ScreenVertex {
  float x = 0, y = 0;  // frame pixels
  float u = 0, v = 0;
  float r = 1, g = 1, b = 1, a = 1;
};

// Pixel bounds, the maximum excluded.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
};

class Rasterizer {
 public:
  explicit Rasterizer(Frame& frame) : frame_(frame) {}
  // Without a texture the triangle is its vertex colours.
  void DrawTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                    const Texture* texture, const PixelRect& clip);

 private:
  Frame& frame_;
};

}  // namespace engine
