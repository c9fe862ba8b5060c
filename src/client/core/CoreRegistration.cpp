/*
 * Gathers the core registrations into two calls, one for script bindings and one for component
 * types.
 */
#include "client/core/CoreRegistration.h"

#include "client/core/HostRunner.h"
#include "client/core/PathTool.h"
#include "client/core/RoutineConfig.h"
#include "client/core/RoutineRunner.h"
#include "client/core/StringTool.h"
#include "client/core/TimeUtil.h"
#include "client/core/Util.h"

void RegisterCoreBindings(script::Binder& binder) {
  RegisterUtilBindings(binder);
  RegisterTimeUtilBindings(binder);
  RegisterStringToolBindings(binder);
  RegisterPathToolBindings(binder);
  RegisterHostRunnerBindings(binder);
  RegisterRoutineConfigBindings(binder);
  RegisterRoutineRunnerBindings(binder);
}

void RegisterCoreTypes() {
  // Called for its effect, the result being dropped; only these two core classes are registered as
  // components here.
  HostRunner::StaticType();
  RoutineRunner::StaticType();
}
