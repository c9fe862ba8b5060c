/*
 * Opens the drag settings and the live glide state to scripts. They can move the rect through
 * OnMove, under the same bounds as a drag, or change auto_move and end_delta to control the glide
 * directly.
 */
#include "client/ui/DragCom.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterDragComBindings(script::Binder& binder) {
  script::Class<DragCom>(binder, "DragCom")
      .Base<engine::Component>()
      .Field("adaptive", &DragCom::adaptive)
      .Field("validx", &DragCom::validx)
      .Field("validy", &DragCom::validy)
      .Field("MakeHeight", &DragCom::MakeHeight)
      .Field("bound", &DragCom::bound)
      .Field("rectTransform", &DragCom::rectTransform)
      .Field("end_delta", &DragCom::end_delta)
      .Field("auto_move", &DragCom::auto_move)
      .Field("auto_move_speed", &DragCom::auto_move_speed)
      .Method("OnMove", &DragCom::OnMove);
}
