#include "core/ClientTypes.h"

#include "core/HostRunner.h"
#include "core/RoutineRunner.h"

void RegisterClientTypes() {
  HostRunner::StaticType();
  RoutineRunner::StaticType();
}
