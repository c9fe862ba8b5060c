/*
 * Gives the scripts the three static functions; GetMessage appends to the shared text that
 * GetInfoString clears and returns.
 */
#include "client/net/GameSystemInfoGetter.h"
#include "script/Class.h"

void RegisterGameSystemInfoGetterBindings(script::Binder& binder) {
  using G = GameSystemInfoGetter;
  script::Class<G>(binder, "GameSystemInfoGetter")
      .StaticFunction("GetInfoString", &G::GetInfoString)
      .StaticFunction("IsSupportASTC", &G::IsSupportASTC)
      .StaticFunction("GetMessage", &G::GetMessage);
}
