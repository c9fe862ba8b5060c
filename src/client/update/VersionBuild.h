// The client's build stamp, sent with every version check and shown on the update and loading screens.
#pragma once

#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class VersionBuild {
 public:
  inline static std::string buildDate = "25050916";

  VersionBuild();

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(VersionBuild*));
};

void RegisterVersionBuildBindings(script::Binder& binder);
