// The crash-report facade: points the client calls that do nothing of their own; script hot-fixes can
// give them bodies.
#pragma once

#include <map>
#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class CrashReportUtils {
 public:
  using ReportData = std::map<std::string, std::string>;

  static bool isCanUse();
  // Called once by the boot after the configuration is read.
  static void initWithAppId();
  static void SetCustomReportData(const ReportData& data);
  static ReportData MyLogCallbackExtrasHandler();

  inline static ReportData reportData;
  inline static bool isInited = false;

  KEEL_HOTFIX_SLOT(Hotfix0_isCanUse, bool());
  KEEL_HOTFIX_SLOT(Hotfix0_initWithAppId, void());
  KEEL_HOTFIX_SLOT(Hotfix0_SetCustomReportData, void(const ReportData&));
  KEEL_HOTFIX_SLOT(Hotfix0_MyLogCallbackExtrasHandler, ReportData());
};

void RegisterCrashReportUtilsBindings(script::Binder& binder);
