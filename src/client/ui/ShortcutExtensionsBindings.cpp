/*
 * Exposes the shortcuts to scripts as static functions of a class named ShortcutExtensions.
 * SetSortingOrder, the one shortcut with a string parameter, is bound through the NilStrings
 * wrapper instead of directly.
 */
#include "client/ui/ShortcutExtensions.h"
#include "client/ui/detail/NilStrings.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterShortcutExtensionsBindings(script::Binder& binder) {
  // RemoveAllChildren is registered twice under one name, for a transform and for a node. The bare
  // function name would be ambiguous, so a static_cast picks the overload for each entry; a second
  // overload of another shortcut would need the same cast here.
  script::Class<ShortcutExtensions>(binder, "ShortcutExtensions")
      .StaticFunction("SetAlpha", &ShortcutExtensions::SetAlpha)
      .StaticFunction("GetAllChildren", &ShortcutExtensions::GetAllChildren)
      .StaticFunction("RemoveAllChildren",
                      static_cast<void (*)(engine::Transform*)>(&ShortcutExtensions::RemoveAllChildren))
      .StaticFunction("RemoveAllChildren",
                      static_cast<void (*)(engine::Node*)>(&ShortcutExtensions::RemoveAllChildren))
      .StaticFunction("SetSortingOrder", &ui_detail::NilStrings<&ShortcutExtensions::SetSortingOrder>::Call)
      .StaticFunction("SetAnchoredPosX", &ShortcutExtensions::SetAnchoredPosX)
      .StaticFunction("SetAnchoredPosY", &ShortcutExtensions::SetAnchoredPosY)
      .StaticFunction("SetPivotX", &ShortcutExtensions::SetPivotX)
      .StaticFunction("SetPivotY", &ShortcutExtensions::SetPivotY)
      .StaticFunction("SetScaleX", &ShortcutExtensions::SetScaleX)
      .StaticFunction("SetScaleY", &ShortcutExtensions::SetScaleY)
      .StaticFunction("SetScale", &ShortcutExtensions::SetScale)
      .StaticFunction("SetPivot", &ShortcutExtensions::SetPivot);
}
