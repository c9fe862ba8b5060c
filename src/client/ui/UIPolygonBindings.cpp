/*
 * Registers the hit area for scripts, with its collider readable through a getter.
 */
#include "client/ui/UIPolygon.h"
#include "engine/ui/Image.h"
#include "script/Class.h"

void RegisterUIPolygonBindings(script::Binder& binder) {
  script::Class<UIPolygon>(binder, "UIPolygon")
      .Base<engine::Image>()
      .Property("polygon", &UIPolygon::polygon);
}
