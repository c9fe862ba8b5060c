/*
 * Registers RectComponent with the script binder as engine.UI.RectComponent, adding a
 * rectTransform property without a setter to Component.
 */
#include "engine/Component.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterRectComponentBindings(Binder& binder) {
  using engine::RectComponent;
  Class<RectComponent>(binder, "engine.UI.RectComponent")
      .Base<engine::Component>()
      .Property("rectTransform", &RectComponent::GetRectTransform);
}

}  // namespace script
