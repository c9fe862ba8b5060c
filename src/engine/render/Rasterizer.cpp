/*
 * Draws a triangle by testing the pixel centres in its bounding box against the three edges. The
 * same edge values, divided by the area, become the weights that interpolate colour and texture
 * coordinates; the colour is then multiplied by the texture sample and blended into the frame.
 * Corners are first put in counter-clockwise order, which the inside test and the ownership of
 * shared edges depend on.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Rgba {
  float r, g, b, a;
};

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b. For (0,0), (4,0), (0,4) it gives 16.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// With the triangle counter-clockwise (y up), an edge whose pixels it owns when a centre lies exactly on
// it: a left edge (going down) or a top edge (horizontal, going left).
bool OwnsEdge(float ax, float ay, float bx, float by) {
  const float dx = bx - ax;
  const float dy = by - ay;
  return dy < 0 || (dy == 0 && dx < 0);
}

Rgba Sample(const Texture& texture, float u, float v) {
  const int w = texture.Width();
  const int h = texture.Height();
  if (w == 0 || h == 0) return {0, 0, 0, 0};
  const auto pixels = texture.Pixels();
  // Texel centres lie at half steps, hence the 0.5: with w = 4, u = 0.5 gives fx = 1.5, an even
  // mix of texels 1 and 2. The clamp also keeps fx from being negative, so the cast below rounds
  // down.
  const float fx = std::clamp(u * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
  const float fy = std::clamp(v * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, w - 1);
  const int y1 = std::min(y0 + 1, h - 1);
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * w + x]; };
  const Color32 p00 = at(x0, y0), p10 = at(x1, y0), p01 = at(x0, y1), p11 = at(x1, y1);
  const auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    const float top = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * tx;
    const float bottom = static_cast<float>(c) + (static_cast<float>(d) - static_cast<float>(c)) * tx;
    return (top + (bottom - top) * ty) / 255.0f;
  };
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
          mix(p00.a, p10.a, p01.a, p11.a)};
}

std::uint8_t Byte(float v) {
  // Clamped first so that a value above 1 does not wrap round in the byte.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  // Bounds that do not overlap give a maximum at or below the minimum, which Empty reports.
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Rasterizer::DrawTriangle(const ScreenVertex& a0, const ScreenVertex& b0, const ScreenVertex& c0,
                              const Texture* texture, const PixelRect& clip) {
  const ScreenVertex* v[3] = {&a0, &b0, &c0};
  float area = Edge(a0.x, a0.y, b0.x, b0.y, c0.x, c0.y);
  // A degenerate triangle would divide by zero below; the negated form also drops a NaN area.
  if (!(std::abs(area) > 1e-12f)) return;
  if (area < 0) {
    // Swapping two pointers reverses the winding while each corner keeps its own colour and
    // texture coordinates.
    std::swap(v[1], v[2]);
    area = -area;
  }
  const ScreenVertex& a = *v[0];
  const ScreenVertex& b = *v[1];
  const ScreenVertex& c = *v[2];
  PixelRect box{static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))),
                static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))),
                static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 1,
                static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1};
  // The frame's bounds are needed whatever the clip is, because Frame::At does not check its
  // arguments.
  box = box.Intersect(clip).Intersect({0, 0, frame_.Width(), frame_.Height()});
  if (box.Empty()) return;
  // Edge i is opposite vertex i; its weight is vertex i's share.
  const bool owns[3] = {OwnsEdge(b.x, b.y, c.x, c.y), OwnsEdge(c.x, c.y, a.x, a.y),
                        OwnsEdge(a.x, a.y, b.x, b.y)};
  const float inv = 1.0f / area;
  for (int y = box.y0; y < box.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = box.x0; x < box.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float w[3] = {Edge(b.x, b.y, c.x, c.y, px, py), Edge(c.x, c.y, a.x, a.y, px, py),
                          Edge(a.x, a.y, b.x, b.y, px, py)};
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) inside = w[i] > 0 || (w[i] == 0 && owns[i]);
      if (!inside) continue;
      // The three edge values add up to the area, so these weights add up to 1.
      const float l0 = w[0] * inv, l1 = w[1] * inv, l2 = w[2] * inv;
      const auto lerp = [&](float p, float q, float r) { return p * l0 + q * l1 + r * l2; };
      Rgba s{lerp(a.r, b.r, c.r), lerp(a.g, b.g, c.g), lerp(a.b, b.b, c.b), lerp(a.a, b.a, c.a)};
      if (texture) {
        const Rgba t = Sample(*texture, lerp(a.u, b.u, c.u), lerp(a.v, b.v, c.v));
        s = {s.r * t.r, s.g * t.g, s.b * t.b, s.a * t.a};
      }
      if (s.a <= 0) continue;
      Color32& d = frame_.At(x, y);
      const float da = static_cast<float>(d.a) / 255.0f;
      // Half-transparent red over opaque black: red becomes 0.5, stored as 128, and alpha 0.5 + 1
      // * 0.5 = 1, stored as 255.
      const float keep = 1 - s.a;
      d = Color32{Byte(s.r * s.a + static_cast<float>(d.r) / 255.0f * keep),
                  Byte(s.g * s.a + static_cast<float>(d.g) / 255.0f * keep),
                  Byte(s.b * s.a + static_cast<float>(d.b) / 255.0f * keep), Byte(s.a + da * keep)};
    }
  }
}

}  // namespace engine
