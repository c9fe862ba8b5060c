/*
 * Makes TouchThrough known to scripts, with clickFunc as its one field registered here.
 */
#include "client/ui/TouchThrough.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTouchThroughBindings(script::Binder& binder) {
  script::Class<TouchThrough>(binder, "TouchThrough")
      .Base<engine::Component>()
      .Field("clickFunc", &TouchThrough::clickFunc);
}
