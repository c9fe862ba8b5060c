/*
 * Caches a mesh and rebuilds it lazily: changes only raise a dirty flag and tell the listeners,
 * and the work waits until Mesh is called. Mesh compares the flag, the rect's size and the
 * subclass's own check, then runs OnPopulateMesh and the node's mesh effects over the same
 * VertexHelper.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Graphic, "engine.UI.Graphic");

void Graphic::DescribeFields(FieldList& fields) {
  fields.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SizeRectTo(Vector2 size) {
  RectTransform& rect = GetRectTransform();
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

void Graphic::SetVerticesDirty() {
  // Set before the callbacks run, so one that calls Mesh gets a rebuilt mesh.
  meshDirty_ = true;
  // A snapshot, so that a callback may unregister itself or others.
  const auto callbacks = dirtyCallbacks_;
  for (const auto& [id, callback] : callbacks) callback();
}

int Graphic::RegisterDirtyVerticesCallback(std::function<void()> callback) {
  dirtyCallbacks_.emplace_back(nextCallbackId_, std::move(callback));
  // Ids count up and are not handed out again, so unregistering an old id removes nothing.
  return nextCallbackId_++;
}

void Graphic::UnregisterDirtyVerticesCallback(int id) {
  std::erase_if(dirtyCallbacks_, [id](const auto& entry) { return entry.first == id; });
}

const VertexHelper& Graphic::Mesh() {
  const Vector2 size = GetRectTransform().Size();
  if (meshDirty_ || size != meshSize_ || MeshOutdated()) {
    // Cleared before the build, so a SetVerticesDirty raised while the mesh is being populated or
    // modified survives and causes another rebuild at the next call.
    meshDirty_ = false;
    meshSize_ = size;
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    for (const auto& component : GetNode().Components()) {
      auto* effect = dynamic_cast<BaseMeshEffect*>(component.get());
      if (effect && effect->IsActiveAndEnabled()) effect->ModifyMesh(mesh_);
    }
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetRectTransform().LocalRect();
  UIVertex quad[4];
  const Vector2 corners[4] = {
      {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    quad[i].position = Vector3{corners[i].x, corners[i].y, 0};
    quad[i].color = color_;
    quad[i].uv0 = Vector4{uvs[i].x, uvs[i].y, 0, 0};
  }
  vh.AddUIVertexQuad(quad);
}

void Graphic::OnEnable() {
  Super::OnEnable();
  SetVerticesDirty();
}

void Graphic::OnDisable() {
  Super::OnDisable();
  // Listeners hear of a disable as they do of an enable.
  SetVerticesDirty();
}

}  // namespace engine
