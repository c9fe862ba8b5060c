// Base of the UI components that draw: a colour that tints what they show, whether pointer raycasts may
// hit them, and the mesh they draw, built on demand and passed through the mesh effects on their node.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/RectComponent.h"

namespace engine {

class FieldList;

class Graphic : public RectComponent {
  KEEL_COMPONENT(Graphic, RectComponent)

 public:
  static void DescribeFields(FieldList& fields);

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  // Null draws with the default material.
  const Ref<Material>& GetMaterial() const { return material_; }
  void SetMaterial(Ref<Material> material) { material_ = std::move(material); }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  // Marks the mesh for rebuilding and calls the dirty-vertices callbacks at once, in the order they were
  // registered; a callback may change the graphic again, which calls them again.
  void SetVerticesDirty();
  int RegisterDirtyVerticesCallback(std::function<void()> callback);
  void UnregisterDirtyVerticesCallback(int id);

  // The mesh in the rect's own space: built by OnPopulateMesh, then changed by every enabled mesh effect on
  // the node in component order. Rebuilt when marked dirty or when the rect's size changed.
  const VertexHelper& Mesh();
  // What the mesh's first texture channel samples, for this frame; null draws plain white.
  virtual const Texture* MainTexture() const { return nullptr; }

 protected:
  Graphic() = default;
  // Gives the rectangle this size and keeps its anchors, so a stretched rect stays stretched but
  // takes this size in the parent it has now.
  void SizeRectTo(Vector2 size);
  // A quad over the whole rect in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Whether the mesh is out of date for reasons only the subclass sees (a font atlas that started again).
  virtual bool MeshOutdated() const { return false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Ref<Material> material_;
  bool meshDirty_ = true;
  Vector2 meshSize_;
  VertexHelper mesh_;
  std::vector<std::pair<int, std::function<void()>>> dirtyCallbacks_;
  int nextCallbackId_ = 1;
};

}  // namespace engine
