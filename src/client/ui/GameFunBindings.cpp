/*
 * Registers the helpers as static functions. The two that take a string go through the NilStrings
 * wrapper instead of being bound directly, and the UpdateTime countdown is not registered.
 */
#include "client/ui/GameFun.h"
#include "client/ui/detail/NilStrings.h"
#include "engine/Transform.h"
#include "script/Class.h"

void RegisterGameFunBindings(script::Binder& binder) {
  script::Class<GameFun>(binder, "GameFun")
      .StaticFunction("SetTitleText", &ui_detail::NilStrings<&GameFun::SetTitleText>::Call)
      .StaticFunction("GetWidth", &ui_detail::NilStrings<&GameFun::GetWidth>::Call)
      .StaticFunction("SetScaleOne", &GameFun::SetScaleOne)
      .StaticFunction("GetScreenHeight", &GameFun::GetScreenHeight)
      .StaticFunction("GetFillAmount", &GameFun::GetFillAmount)
      .StaticFunction("GetTransform", &GameFun::GetTransform);
}
