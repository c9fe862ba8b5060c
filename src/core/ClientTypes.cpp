#include "core/ClientTypes.h"

#include "core/GameConfigLoader.h"
#include "core/HostRunner.h"
#include "core/NotNet.h"
#include "core/RoutineRunner.h"

void RegisterClientTypes() {
  GameConfigLoader::StaticType();
  HostRunner::StaticType();
  NotNet::StaticType();
  RoutineRunner::StaticType();
}
