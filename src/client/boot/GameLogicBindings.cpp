/*
 * Binds GameLogic for the scripts: the instance, the three static entries and the warm-up switch;
 * the IE_ routines behind those entries are not bound here.
 */
#include "client/boot/GameLogic.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterGameLogicBindings(script::Binder& binder) {
  script::Class<GameLogic>(binder, "GameLogic")
      .Base<engine::Component>()
      .StaticProperty("Instance", &GameLogic::Instance)
      .StaticFunction("GameStart", &GameLogic::GameStart)
      .StaticFunction("LodaTable", &GameLogic::LodaTable)
      .StaticFunction("ReGameStart", &GameLogic::ReGameStart)
      .Field("isNeedWarmUp", &GameLogic::isNeedWarmUp);
}
