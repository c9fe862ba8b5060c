/*
 * Makes both transform shortcuts callable from scripts as static functions, with no instance
 * needed.
 */
#include "client/ui/ExpandTransform.h"
#include "engine/Transform.h"
#include "script/Class.h"

void RegisterExpandTransformBindings(script::Binder& binder) {
  script::Class<ExpandTransform>(binder, "ExpandTransform")
      .StaticFunction("GetPath", &ExpandTransform::GetPath)
      .StaticFunction("GetLua", &ExpandTransform::GetLua);
}
