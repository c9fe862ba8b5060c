/*
 * Exposes a canvas group's alpha, input flags and parent override to scripts as a kind of rect
 * component. All four properties can be read and written, each through the engine's matching
 * getter and setter.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterCanvasGroupBindings(Binder& binder) {
  using engine::CanvasGroup;
  Class<CanvasGroup>(binder, "engine.UI.CanvasGroup")
      .Base<engine::RectComponent>()
      .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
      .Property("interactable", &CanvasGroup::Interactable, &CanvasGroup::SetInteractable)
      .Property("blocksRaycasts", &CanvasGroup::BlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
}

}  // namespace script
