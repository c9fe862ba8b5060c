/*
 * Each call first offers itself to its script hot-fix slot and otherwise falls through to an inert
 * default: true, no action, or an empty map.
 */
#include "client/net/CrashReportUtils.h"

#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(CrashReportUtils, Hotfix0_isCanUse);
KEEL_REGISTER_HOTFIX(CrashReportUtils, Hotfix0_initWithAppId);
KEEL_REGISTER_HOTFIX(CrashReportUtils, Hotfix0_SetCustomReportData);
KEEL_REGISTER_HOTFIX(CrashReportUtils, Hotfix0_MyLogCallbackExtrasHandler);

bool CrashReportUtils::isCanUse() {
  KEEL_HOTFIX_STATIC(CrashReportUtils, Hotfix0_isCanUse);
  // Does not consult isInited: the answer is true even if initWithAppId was never called.
  return true;
}

void CrashReportUtils::initWithAppId() {
  KEEL_HOTFIX_STATIC(CrashReportUtils, Hotfix0_initWithAppId);
}

void CrashReportUtils::SetCustomReportData(const ReportData& data) {
  KEEL_HOTFIX_STATIC(CrashReportUtils, Hotfix0_SetCustomReportData, data);
}

CrashReportUtils::ReportData CrashReportUtils::MyLogCallbackExtrasHandler() {
  KEEL_HOTFIX_STATIC(CrashReportUtils, Hotfix0_MyLogCallbackExtrasHandler);
  return {};
}
