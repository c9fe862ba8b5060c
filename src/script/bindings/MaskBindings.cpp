/*
 * Registers the two mask components with the script binder, both on top of RectComponent.
 */
#include "engine/ui/Mask.h"
#include "engine/ui/RectComponent.h"
#include "engine/ui/RectMask2D.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterMaskBindings(Binder& binder) {
  using engine::Mask;
  Class<Mask>(binder, "engine.UI.Mask")
      .Base<engine::RectComponent>()
      .Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic);
  // No members are added here, so the script class is the type name and its RectComponent base.
  Class<engine::RectMask2D>(binder, "engine.UI.RectMask2D").Base<engine::RectComponent>();
}

}  // namespace script
