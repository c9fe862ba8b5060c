// The version server's answer to the version check, as the checker read it; the scripts read and write
// every member.
#pragma once

#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class VersionCheckInfo {
 public:
  VersionCheckInfo();

  int code = 0;
  bool audit = false;
  std::string auditApi;
  bool testFlag = false;
  int resversion = 0;
  std::string resPath;
  std::string SDKAppID;
  // Never set by the client; for the scripts.
  bool is_check_success = false;
  int etype = 0;
  std::string error_content;
  bool need_hot = false;
  bool aes = false;
  std::string JumpUrl;
  std::string serverJson;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(VersionCheckInfo*));
};

void RegisterVersionCheckInfoBindings(script::Binder& binder);
