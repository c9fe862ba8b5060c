/*
 * Recolours a mesh by the height of its vertices. ModifyMesh takes them out as a triangle list,
 * lets ApplyGradient colour them in place and puts them back. ApplyGradient makes two passes, one
 * for the lowest and highest point and one for the colours.
 */
#include "client/ui/Gradient.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/render/VertexHelper.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(Gradient, "Gradient")
KEEL_REGISTER_HOTFIX(Gradient, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(Gradient, Hotfix0_ModifyMesh);
KEEL_REGISTER_HOTFIX(Gradient, Hotfix0_ApplyGradient);

namespace {

// Blends in float, so a top below the bottom runs downwards, and drops the fraction: 0 to 255 at
// 0.5 is 127.5, stored as 127. `t` must lie in 0 to 1 for the result to fit a byte.
std::uint8_t Channel(std::uint8_t bottom, std::uint8_t top, float t) {
  const float value = static_cast<float>(bottom) + (static_cast<float>(top) - static_cast<float>(bottom)) * t;
  return static_cast<std::uint8_t>(static_cast<int>(value));
}

}  // namespace

Gradient::Gradient() {
  KEEL_HOTFIX_CTOR(Gradient, c_Hotfix0_ctor);
}

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
  KEEL_HOTFIX(Gradient, Hotfix0_ModifyMesh, vh);
  if (!IsActiveAndEnabled()) return;
  std::vector<engine::UIVertex> list;
  vh.GetUIVertexStream(list);
  ApplyGradient(list, 0, static_cast<int>(list.size()));
  // Emptied first, or the old vertices would stay beside the recoloured ones.
  vh.Clear();
  vh.AddUIVertexTriangleStream(list);
}

void Gradient::ApplyGradient(std::vector<engine::UIVertex>& vertexList, int start, int end) {
  KEEL_HOTFIX(Gradient, Hotfix0_ApplyGradient, vertexList, start, end);
  if (vertexList.empty()) return;
  const int first = std::max(start, 0);
  const int last = std::min(end, static_cast<int>(vertexList.size()));
  float bottom = vertexList[0].position.y;
  float top = bottom;
  for (int i = first; i < last; ++i) {
    const float y = vertexList[static_cast<std::size_t>(i)].position.y;
    if (y > top) {
      top = y;
    } else if (y < bottom) {
      bottom = y;
    }
  }
  const float height = top - bottom;
  for (int i = first; i < last; ++i) {
    engine::UIVertex& vertex = vertexList[static_cast<std::size_t>(i)];
    // The height test keeps a flat list from dividing by zero. Otherwise y 30 between 10 and 50
    // gives 0.5.
    const float t = height > 0 ? std::clamp((vertex.position.y - bottom) / height, 0.0f, 1.0f) : 0.0f;
    // Replaces the vertex's own colour and alpha; nothing of them is mixed in.
    vertex.color = {Channel(bottomColor.r, topColor.r, t), Channel(bottomColor.g, topColor.g, t),
                    Channel(bottomColor.b, topColor.b, t), Channel(bottomColor.a, topColor.a, t)};
  }
}
