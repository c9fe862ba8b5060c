#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/World.h"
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
      .StaticFunction("Destroy", [](engine::Component* component) {
        if (component) component->GetWorld().Destroy(*component);
      });
}

}  // namespace script
