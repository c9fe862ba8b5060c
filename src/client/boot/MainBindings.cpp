/*
 * Exposes Main to Lua: Instance can be read and replaced, and the three switches are bound as
 * plain fields.
 */
#include "client/boot/Main.h"
#include "script/Class.h"

void RegisterMainBindings(script::Binder& binder) {
  script::Class<Main>(binder, "Main")
      .Base<engine::Component>()
      .StaticProperty("Instance", &Main::Instance, &Main::SetInstance)
      .Field("ShowMpHp", &Main::ShowMpHp)
      .Field("ShowSkillTime", &Main::ShowSkillTime)
      .Field("SetGameSpeed", &Main::SetGameSpeed);
}
