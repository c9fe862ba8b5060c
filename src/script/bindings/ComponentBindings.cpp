/*
 * Exposes to scripts what components share: their node, transform and enabled state. Only enabled
 * can be assigned; isActiveAndEnabled is a separate, read-only query, so the two are not
 * interchangeable.
 */
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterComponentBindings(Binder& binder) {
  using engine::Component;
  Class<Component>(binder, "engine.Component")
      .Base<engine::Object>()
      .Property("node", &Component::GetNode)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::Enabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled);
}

}  // namespace script
