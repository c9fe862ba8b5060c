// The bundle manager: for now the two folder roots that every resource path starts from, the read-only
// package folder and the writable data folder.
#pragma once

#include <string>

#include "client/core/Single.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class BundleMananger : public Single<BundleMananger> {
 public:
  // Recomputed on each read from the application's facts, each followed by "/".
  static std::string InPath();
  static std::string OutPath();

  KEEL_HOTFIX_SLOT(Hotfix0_get_InPath, std::string());
  KEEL_HOTFIX_SLOT(Hotfix0_get_OutPath, std::string());
};

void RegisterBundleManangerBindings(script::Binder& binder);
