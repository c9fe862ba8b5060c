/*
 * Registers ShaderMask for scripts. minX to maxY hold the bounds last sent and ChangeRect
 * overwrites them, so writing them moves no clip.
 */
#include "client/ui/ShaderMask.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterShaderMaskBindings(script::Binder& binder) {
  using S = ShaderMask;
  script::Class<S>(binder, "ShaderMask")
      .Base<engine::Component>()
      .Field("newShader", &S::newShader)
      .Field("minX", &S::minX)
      .Field("minY", &S::minY)
      .Field("maxX", &S::maxX)
      .Field("maxY", &S::maxY)
      .Method("Init", &S::Init)
      .Method("ChangeRect", &S::ChangeRect);
}
