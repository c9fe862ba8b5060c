// Renderers outside the UI canvases (meshes, particle systems, sprites: SpriteRenderer.h): where they draw in
// the sorting layers, their own material instances and their switch. The headless renderer does not draw
// them; the client's render-order code sorts them together with the canvases.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/Material.h"

namespace engine {

class FieldList;

class Renderer : public Component {
  KEEL_COMPONENT(Renderer, Component)

 public:
  static void DescribeFields(FieldList& fields);

  int SortingLayerId() const { return sortingLayerId_; }
  std::string SortingLayerName() const;
  // A layer missing from SortingLayers is refused (logged) and the renderer keeps its layer.
  bool SetSortingLayerId(int id);
  bool SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The renderer's own material instances (never shared with another renderer).
  const std::vector<Ref<Material>>& Materials() const { return materials_; }
  void SetMaterials(std::vector<Ref<Material>> materials) { materials_ = std::move(materials); }

 protected:
  void OnWake() override;

 private:
  int sortingLayerId_ = 0;
  int sortingOrder_ = 0;
  std::vector<Ref<Material>> materials_;
};

class MeshRenderer : public Renderer {
  KEEL_COMPONENT(MeshRenderer, Renderer)
};

class ParticleSystemRenderer : public Renderer {
  KEEL_COMPONENT(ParticleSystemRenderer, Renderer)
};

}  // namespace engine
