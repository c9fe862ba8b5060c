/*
 * Builds the geometry for each way of showing an image and appends it to the VertexHelper. Whole,
 * sliced and axis-filled images consist of quads with texture coordinates passed in, while a
 * radial fill is a triangle fan whose coordinates come from each point's place in the rect.
 * Positions and texture coordinates are cut in step, so a partial fill crops the picture instead
 * of squeezing it.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine::image_mesh {

namespace {

UIVertex Vertex(const Look& look, Vector2 p) {
  UIVertex v;
  v.position = Vector3{p.x, p.y, 0};
  v.color = look.color;
  // The point's fraction of the rect picks the same fraction of the texture area; a rect without
  // width or height uses 0 rather than dividing by it.
  const float u = look.rect.width != 0 ? (p.x - look.rect.x) / look.rect.width : 0;
  const float w = look.rect.height != 0 ? (p.y - look.rect.y) / look.rect.height : 0;
  v.uv0 = Vector4{look.uv.x + u * look.uv.width, look.uv.y + w * look.uv.height, 0, 0};
  return v;
}

void Quad(VertexHelper& vh, const Look& look, Rect r, Rect uv) {
  UIVertex quad[4];
  const Vector2 corners[4] = {
      {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  const Vector2 uvs[4] = {
      {uv.XMin(), uv.YMin()}, {uv.XMin(), uv.YMax()}, {uv.XMax(), uv.YMax()}, {uv.XMax(), uv.YMin()}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = Vector3{corners[i].x, corners[i].y, 0};
    quad[i].color = look.color;
    quad[i].uv0 = Vector4{uvs[i].x, uvs[i].y, 0, 0};
  }
  vh.AddUIVertexQuad(quad);
}

float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180;
}

// Where a ray from `c` at `degrees` leaves the rectangle.
Vector2 Boundary(const Rect& r, Vector2 c, float degrees) {
  const float dx = std::cos(Radians(degrees));
  const float dy = std::sin(Radians(degrees));
  constexpr float kNone = std::numeric_limits<float>::infinity();
  // Distances along the ray to the side it heads for on each axis. The cosine of 90 degrees is
  // tiny but not zero in float, so without the threshold a ray going up along the left edge would
  // hit that edge at distance 0 and collapse onto its start.
  const float tx = dx > 1e-6f ? (r.XMax() - c.x) / dx : dx < -1e-6f ? (r.XMin() - c.x) / dx : kNone;
  const float ty = dy > 1e-6f ? (r.YMax() - c.y) / dy : dy < -1e-6f ? (r.YMin() - c.y) / dy : kNone;
  // The nearer side is hit first. From the centre of a 200 by 100 rect, a ray at 45 degrees
  // reaches the top before the right side and ends 50 across and 50 up.
  const float t = std::min(tx, ty);
  return Vector2{c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Simple(VertexHelper& vh, const Look& look) {
  Quad(vh, look, look.rect, look.uv);
}

void Sliced(VertexHelper& vh, const Look& look, Vector4 border, Vector4 uvBorder) {
  const Rect& r = look.rect;
  // Shrinks both borders alike when they don't fit: borders of 30 and 30 in a width of 40 become
  // 20 and 20. The texture borders below are not scaled, so the corners are squeezed, not cropped.
  const float sx =
      border.x + border.z > r.width && border.x + border.z > 0 ? r.width / (border.x + border.z) : 1;
  const float sy =
      border.y + border.w > r.height && border.y + border.w > 0 ? r.height / (border.y + border.w) : 1;
  const float xs[4] = {r.XMin(), r.XMin() + border.x * sx, r.XMax() - border.z * sx, r.XMax()};
  const float ys[4] = {r.YMin(), r.YMin() + border.y * sy, r.YMax() - border.w * sy, r.YMax()};
  const Rect& uv = look.uv;
  const float us[4] = {uv.XMin(), uv.XMin() + uvBorder.x, uv.XMax() - uvBorder.z, uv.XMax()};
  const float vs[4] = {uv.YMin(), uv.YMin() + uvBorder.y, uv.YMax() - uvBorder.w, uv.YMax()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skips empty patches, such as the columns of a missing border or a middle that the borders
      // have used up.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      Quad(vh, look, Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]),
           Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]));
    }
  }
}

void AxisFill(VertexHelper& vh, const Look& look, bool vertical, int origin, float amount) {
  if (amount <= 0) return;
  Rect r = look.rect;
  Rect uv = look.uv;
  const auto keep = [&](float& from, float& length) {
    const float kept = length * amount;
    // Origin 1 keeps the far end: with length 200 and amount 0.25 the start moves by 150 and 50
    // remain.
    if (origin == 1) from += length - kept;
    length = kept;
  };
  if (vertical) {
    keep(r.y, r.height);
    keep(uv.y, uv.height);
  } else {
    keep(r.x, r.width);
    keep(uv.x, uv.width);
  }
  Quad(vh, look, r, uv);
}

void RadialFill(VertexHelper& vh, const Look& look, int degrees, int origin, bool clockwise, float amount) {
  if (amount <= 0) return;
  // A full sweep covers the whole rect for each of the three angles, so a plain quad will do; for
  // 360 degrees the start and end rays would also coincide.
  if (amount >= 1) {
    Simple(vh, look);
    return;
  }
  const Rect& r = look.rect;
  // Per origin: the centre of the sweep and the direction a clockwise sweep starts from.
  Vector2 centre = r.Center();
  float start = 0;
  if (degrees == 90) {
    const Vector2 corners[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    // Angles run counter-clockwise from the right. From the lower left corner a clockwise quarter
    // starts upwards at 90 and ends at 0, along the bottom edge.
    const float starts[4] = {90, 0, -90, 180};
    centre = corners[origin];
    start = starts[origin];
  } else if (degrees == 180) {
    const Vector2 edges[4] = {{r.Center().x, r.YMin()},
                              {r.XMin(), r.Center().y},
                              {r.Center().x, r.YMax()},
                              {r.XMax(), r.Center().y}};
    const float starts[4] = {180, 90, 0, -90};
    centre = edges[origin];
    start = starts[origin];
  } else {
    const float starts[4] = {-90, 0, 90, 180};
    start = starts[origin];
  }
  float sweep = -static_cast<float>(degrees);
  if (!clockwise) {
    // The other direction begins where the clockwise sweep would end, so both cover the same area:
    // 90 down to 0 becomes 0 up to 90.
    start += sweep;
    sweep = -sweep;
  }
  const float end = sweep * amount;
  // The outline: the start ray, the corners the sweep passes, the end ray.
  std::vector<std::pair<float, Vector2>> outline{{0.0f, Boundary(r, centre, start)}};
  const Vector2 corners[4] = {
      {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  for (const Vector2& corner : corners) {
    const Vector2 d = corner - centre;
    // In a quarter sweep the centre is itself a corner and has no direction from there.
    if (std::abs(d.x) < 1e-5f && std::abs(d.y) < 1e-5f) continue;
    float angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>;
    // Degrees travelled from the start in the sweep's direction, brought into 0 to 360. Adding 720
    // keeps the value positive, since fmod keeps the sign. For a clockwise sweep starting at 90, a
    // corner at 45 gives 765 and so 45.
    float progress = std::fmod((angle - start) * (sweep < 0 ? -1.0f : 1.0f) + 720.0f, 360.0f);
    // Corners on the start or end ray are dropped, because those points are in the outline anyway.
    if (progress > 1e-3f && progress < std::abs(end) - 1e-3f) outline.emplace_back(progress, corner);
  }
  // The corners come in a fixed order, but the fan needs them in sweep order; the start ray stays
  // in front.
  std::sort(outline.begin() + 1, outline.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  outline.emplace_back(std::abs(end), Boundary(r, centre, start + end));
  // The helper may already hold vertices, so the indices count from here.
  const int first = vh.CurrentVertCount();
  vh.AddVert(Vertex(look, centre));
  for (const auto& point : outline) vh.AddVert(Vertex(look, point.second));
  // The centre is vertex first and the outline follows, so n outline points give n - 1 triangles.
  // Half a circle clockwise from the top of a square has 4 points and 3 triangles.
  for (int i = 1; i < static_cast<int>(outline.size()); ++i) vh.AddTriangle(first, first + i, first + i + 1);
}

}  // namespace engine::image_mesh
