/*
 * Calls StaticType on ten client types and ignores the results, so the calls count only for their
 * effect and happen at one known point. A type added to the client joins this registration only
 * through a line of its own.
 */
#include "core/ClientTypes.h"

#include "core/GameConfigLoader.h"
#include "core/HostRunner.h"
#include "core/LuaBatBehaviour.h"
#include "core/LuaBehaviour.h"
#include "core/LuaCustomData.h"
#include "core/LuaViewBehaviour.h"
#include "core/NotNet.h"
#include "core/RoutineRunner.h"
#include "core/UILuaOutlet.h"
#include "core/UILuaOutletCollection.h"

void RegisterClientTypes() {
  GameConfigLoader::StaticType();
  HostRunner::StaticType();
  LuaBatBehaviour::StaticType();
  LuaBehaviour::StaticType();
  LuaCustomData::StaticType();
  LuaViewBehaviour::StaticType();
  NotNet::StaticType();
  RoutineRunner::StaticType();
  UILuaOutlet::StaticType();
  UILuaOutletCollection::StaticType();
}
