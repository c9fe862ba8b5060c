/*
 * Exposes UIDropMaze to scripts, so that they can reach both callbacks and the running sum by
 * name.
 */
#include "client/ui/UIDropMaze.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIDropMazeBindings(script::Binder& binder) {
  script::Class<UIDropMaze>(binder, "UIDropMaze")
      .Base<engine::Component>()
      .Field("EndDragCallback", &UIDropMaze::EndDragCallback)
      .Field("OnDragCallback", &UIDropMaze::OnDragCallback)
      .Field("sumY", &UIDropMaze::sumY);
}
