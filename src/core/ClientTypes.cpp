#include "core/ClientTypes.h"

#include "core/HostRunner.h"
#include "core/NotNet.h"
#include "core/RoutineRunner.h"

void RegisterClientTypes() {
  HostRunner::StaticType();
  NotNet::StaticType();
  RoutineRunner::StaticType();
}
