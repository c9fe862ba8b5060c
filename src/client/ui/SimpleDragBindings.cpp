/*
 * Opens SimpleDrag to scripts, including the runtime state _auto_move and end_delta, so a script
 * can start or stop a glide itself; the drag event handlers are not bound, but OnMove is.
 */
#include "client/ui/SimpleDrag.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterSimpleDragBindings(script::Binder& binder) {
  script::Class<SimpleDrag>(binder, "SimpleDrag")
      .Base<engine::Component>()
      .Field("validx", &SimpleDrag::validx)
      .Field("validy", &SimpleDrag::validy)
      .Field("auto_move", &SimpleDrag::auto_move)
      .Field("_auto_move", &SimpleDrag::_auto_move)
      .Field("bound", &SimpleDrag::bound)
      .Field("rectTransform", &SimpleDrag::rectTransform)
      .Field("end_delta", &SimpleDrag::end_delta)
      .Field("auto_move_speed", &SimpleDrag::auto_move_speed)
      .Method("OnMove", &SimpleDrag::OnMove);
}
