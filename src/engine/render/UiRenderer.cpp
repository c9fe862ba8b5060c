/*
 * Paints a world's canvases into a frame in one pass. Render clears the frame, works out how
 * screen pixels map to frame pixels, and hands each canvas's graphics in draw order to
 * DrawGraphic. That function gathers the group alpha and the mask clip, projects the mesh's
 * vertices and rasterises its triangles. Projection carries the camera and the scale, so vertices
 * and mask corners go through the same mapping.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// World points to frame pixels for one canvas.
struct Projection {
  // Null means world points already are screen pixels, and only the scale applies.
  const Camera* camera = nullptr;
  float scaleX = 1;
  float scaleY = 1;

  Vector2 operator()(const Vector3& world) const {
    const Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return {screen.x * scaleX, screen.y * scaleY};
  }
};

bool Clips(const Node& node) {
  const auto* rectMask = node.GetComponent<RectMask2D>();
  const auto* mask = node.GetComponent<Mask>();
  return (rectMask && rectMask->IsActiveAndEnabled()) || (mask && mask->IsActiveAndEnabled());
}

// Starts at the parent, so a node's own mask does not clip its own graphic. Each masking ancestor
// shrinks the clip by the upright bounding box of its projected corners, which means a rotated
// mask clips to that box and not to its slanted edges.
PixelRect ClipOf(const Node& node, const Projection& project, const Frame& frame) {
  PixelRect clip{0, 0, frame.Width(), frame.Height()};
  for (const Node* n = node.Parent(); n; n = n->Parent()) {
    if (!Clips(*n) || !n->GetRect()) continue;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& corner : n->GetRect()->WorldCorners()) {
      const Vector2 p = project(corner);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // Pixels whose centres lie inside the mask.
    clip = clip.Intersect({static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                           static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))});
  }
  return clip;
}

void DrawGraphic(Graphic& graphic, const Projection& project, Frame& frame) {
  const Node& node = graphic.GetNode();
  // A mask that hides its own graphic skips only that drawing; ClipOf still finds the mask when it
  // draws the nodes below.
  if (const auto* mask = node.GetComponent<Mask>();
      mask && mask->IsActiveAndEnabled() && !mask->ShowMaskGraphic()) {
    return;
  }
  const float alpha = CanvasGroup::EffectOn(node).alpha;
  if (alpha <= 0) return;
  const PixelRect clip = ClipOf(node, project, frame);
  if (clip.Empty()) return;
  const VertexHelper& mesh = graphic.Mesh();
  const Matrix4x4 toWorld = graphic.GetTransform().LocalToWorldMatrix();
  // Holds one entry per mesh vertex in the same order, so the mesh's indices apply unchanged.
  std::vector<ScreenVertex> screen;
  screen.reserve(mesh.Vertices().size());
  for (const UIVertex& v : mesh.Vertices()) {
    const Vector2 p = project(toWorld.MultiplyPoint3x4(v.position));
    screen.push_back({p.x, p.y, v.uv0.x, v.uv0.y, static_cast<float>(v.color.r) / 255.0f,
                      static_cast<float>(v.color.g) / 255.0f, static_cast<float>(v.color.b) / 255.0f,
                      static_cast<float>(v.color.a) / 255.0f * alpha});
  }
  Rasterizer rasterizer(frame);
  const Texture* texture = graphic.MainTexture();
  const auto& indices = mesh.Indices();
  // The bound i + 2 leaves out an incomplete triple at the end of the index list.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    rasterizer.DrawTriangle(screen[static_cast<std::size_t>(indices[i])],
                            screen[static_cast<std::size_t>(indices[i + 1])],
                            screen[static_cast<std::size_t>(indices[i + 2])], texture, clip);
  }
}

}  // namespace

void UiRenderer::Render(World& world, Frame& frame, Color32 background) {
  frame.Clear(background);
  const PlatformFacts& facts = world.App().Facts();
  // Guards the divisions below; the frame keeps the plain background.
  if (facts.screenWidth <= 0 || facts.screenHeight <= 0) return;
  Projection project;
  // A 960 pixel wide frame for a 1920 pixel wide screen gives 0.5, so screen x 400 lands on frame
  // x 200.
  project.scaleX = static_cast<float>(frame.Width()) / static_cast<float>(facts.screenWidth);
  project.scaleY = static_cast<float>(frame.Height()) / static_cast<float>(facts.screenHeight);
  for (Canvas* canvas : DrawOrder::Canvases(world)) {
    // A nested canvas is projected through its root canvas's camera.
    project.camera = canvas->RootCanvas().WorldCamera();
    for (Graphic* graphic : DrawOrder::Graphics(*canvas)) DrawGraphic(*graphic, project, frame);
  }
}

}  // namespace engine
