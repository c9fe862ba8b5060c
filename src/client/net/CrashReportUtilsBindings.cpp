/*
 * Exposes three of the facade's calls to the scripts.
 */
#include "client/net/CrashReportUtils.h"
#include "script/Class.h"

void RegisterCrashReportUtilsBindings(script::Binder& binder) {
  using C = CrashReportUtils;
  // ReportData is the argument of one hot-fix slot and the result of another.
  binder.AddHotfixType<C::ReportData>();
  script::Class<C>(binder, "CrashReportUtils")
      .StaticFunction("isCanUse", &C::isCanUse)
      .StaticFunction("initWithAppId", &C::initWithAppId)
      .StaticFunction("SetCustomReportData", &C::SetCustomReportData);
}
