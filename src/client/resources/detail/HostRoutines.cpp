/*
 * Hands a routine over to HostRunner, or logs an error under the caller's domain and returns an
 * empty handle, in which case the routine never starts.
 */
#include "client/resources/detail/HostRoutines.h"

#include "base/Log.h"
#include "client/core/HostRunner.h"

namespace resources_detail {

engine::RoutineHandle StartOnHost(engine::Routine routine, const char* domain, const char* what) {
  HostRunner* host = HostRunner::Instance();
  if (!host) {
    base::Log::Error(domain, "{0}: no HostRunner to run on", what);
    return {};
  }
  return host->StartRoutine(std::move(routine));
}

}  // namespace resources_detail
