/*
 * Registers the renderer types and ties their sorting layer to the known ones. Both layer setters
 * look their argument up in SortingLayers before storing an id, and a failed lookup changes
 * nothing.
 */
#include "engine/render/Renderer.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/ui/SortingLayers.h"

namespace engine {

KEEL_REGISTER_COMPONENT(Renderer, "engine.Renderer");
KEEL_REGISTER_COMPONENT(MeshRenderer, "engine.MeshRenderer");
KEEL_REGISTER_COMPONENT(ParticleSystemRenderer, "engine.ParticleSystemRenderer");

void Renderer::DescribeFields(FieldList& fields) {
  fields.Add("sortingLayerId", &Renderer::sortingLayerId_).Add("sortingOrder", &Renderer::sortingOrder_);
}

void Renderer::OnWake() {
  // The id is also described as a field through a pointer to the member, which bypasses
  // SetSortingLayerId, so it is checked again here.
  if (!SortingLayers::NameOf(sortingLayerId_)) {
    base::Log::Error("Renderer", "node '{0}': no sorting layer has the id {1}, drawing in Default",
                     GetNode().Name(), sortingLayerId_);
    sortingLayerId_ = SortingLayers::kDefaultId;
  }
}

std::string Renderer::SortingLayerName() const {
  // Empty when the stored id has no layer.
  return SortingLayers::NameOf(sortingLayerId_).value_or(std::string());
}

bool Renderer::SetSortingLayerId(int id) {
  if (!SortingLayers::NameOf(id)) {
    base::Log::Error("Renderer", "node '{0}': no sorting layer has the id {1}", GetNode().Name(), id);
    return false;
  }
  sortingLayerId_ = id;
  return true;
}

bool Renderer::SetSortingLayerName(std::string_view name) {
  const auto id = SortingLayers::IdOf(name);
  if (!id) {
    base::Log::Error("Renderer", "node '{0}': no sorting layer is named '{1}'", GetNode().Name(),
                     std::string(name));
    return false;
  }
  // Only the id is kept; SortingLayerName looks the name up again on each call.
  sortingLayerId_ = *id;
  return true;
}

}  // namespace engine
