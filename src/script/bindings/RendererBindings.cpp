#include "engine/Component.h"
#include "engine/render/Renderer.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterRendererBindings(Binder& binder) {
  using engine::Renderer;
  // An unknown sorting layer is logged by the renderer and leaves it on its layer.
  Class<Renderer>(binder, "engine.Renderer")
      .Base<engine::Component>()
      .Property("sortingLayerID", &Renderer::SortingLayerId, &Renderer::SetSortingLayerId)
      .Property("sortingLayerName", &Renderer::SortingLayerName, &Renderer::SetSortingLayerName)
      .Property("sortingOrder", &Renderer::SortingOrder, &Renderer::SetSortingOrder);
  Class<engine::MeshRenderer>(binder, "engine.MeshRenderer").Base<Renderer>();
  Class<engine::ParticleSystemRenderer>(binder, "engine.ParticleSystemRenderer").Base<Renderer>();
}

}  // namespace script
