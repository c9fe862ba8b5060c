// Starting the resource subsystem's routines on HostRunner, which plain classes run their routines on.
#pragma once

#include "engine/Routine.h"

namespace resources_detail {

// The started routine's handle; a null handle, logged with `what`, when there is no HostRunner.
engine::RoutineHandle StartOnHost(engine::Routine routine, const char* domain, const char* what);

}  // namespace resources_detail
