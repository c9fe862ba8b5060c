/*
 * Registers Selectable with the script binder as engine.UI.Selectable on top of RectComponent;
 * InputField and Slider name it as their base.
 */
#include "engine/ui/RectComponent.h"
#include "engine/ui/Selectable.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSelectableBindings(Binder& binder) {
  using engine::Selectable;
  Class<Selectable>(binder, "engine.UI.Selectable")
      .Base<engine::RectComponent>()
      .Property("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Method("IsInteractable", &Selectable::IsInteractable);
}

}  // namespace script
