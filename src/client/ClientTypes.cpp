/*
 * Calls StaticType on each listed component class purely for its effect, keeping nothing from the
 * calls. A component that is found only by name and never mentioned in C++ needs a line here.
 */
#include "client/ClientTypes.h"

#include "client/config/GameConfigLoader.h"
#include "client/core/HostRunner.h"
#include "client/core/RoutineRunner.h"
#include "client/lang/NotNet.h"
#include "client/lua/LuaBatBehaviour.h"
#include "client/lua/LuaBehaviour.h"
#include "client/lua/LuaCustomData.h"
#include "client/lua/LuaViewBehaviour.h"
#include "client/lua/UILuaOutlet.h"
#include "client/lua/UILuaOutletCollection.h"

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
