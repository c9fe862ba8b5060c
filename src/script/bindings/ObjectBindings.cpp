#include "engine/Component.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/assets/NodeTemplate.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterObjectBindings(Binder& binder) {
  using engine::Object;
  // Destroying is deferred to the end of the frame, as for the engine's own callers; nil does nothing.
  Class<Object>(binder, "engine.Object")
      .Property("name", &Object::Name, &Object::SetName)
      .Method("GetInstanceID", &Object::InstanceId)
      .StaticFunction("Destroy",
                      [](engine::Node* node) {
                        if (node) node->GetWorld().Destroy(*node);
                      })
      .StaticFunction("Destroy",
                      [](engine::Component* component) {
                        if (component) component->GetWorld().Destroy(*component);
                      })
      // A copy of a template loaded from a bundle, under `parent` (a root of the active scene for nil).
      .StaticFunction("Instantiate",
                      [](engine::NodeTemplate* original, engine::Node* parent) -> engine::Node* {
                        return original ? engine::Instantiate(original->Content(), parent) : nullptr;
                      });
}

}  // namespace script
