/*
 * Registers Graphic with the script binder as engine.UI.Graphic on top of RectComponent, pairing a
 * getter and a setter for the colour, the material and the raycast flag.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/RectComponent.h"
#include "script/Class.h"
#include "script/EngineBindings.h"
#include "script/EngineValues.h"

namespace script {

void RegisterGraphicBindings(Binder& binder) {
  using engine::Graphic;
  Class<Graphic>(binder, "engine.UI.Graphic")
      .Base<engine::RectComponent>()
      .Property("color", &Graphic::GetColor, &Graphic::SetColor)
      .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
      .Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace script
