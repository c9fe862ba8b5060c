/*
 * Gives scripts the press-feedback component: the sizes, target and time bind as plain fields,
 * while tween has only a getter that returns a fresh shared copy of the handle.
 */
#include <memory>

#include "client/ui/ButtonCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterButtonComBindings(script::Binder& binder) {
  script::Class<ButtonCom>(binder, "ButtonCom")
      .Base<engine::Component>()
      .Field("normal_size", &ButtonCom::normal_size)
      .Field("down_size", &ButtonCom::down_size)
      .Field("target", &ButtonCom::target)
      .Property("tween", [](const ButtonCom& c) { return std::make_shared<engine::TweenHandle>(c.tween); })
      .Field("time", &ButtonCom::time);
}
