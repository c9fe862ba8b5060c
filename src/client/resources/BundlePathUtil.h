// Paths of development bundles by kind: a folder of PathUtil, the name and the ".engine3d" ending. Every
// method carries a hot-fix hook.
#pragma once

#include <optional>
#include <string>

#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class BundlePathUtil {
 public:
  // The application's data folder with its "Assets" folder name replaced by "Bundle/".
  static void Init();
  static std::string GetUIPath(const std::string& name);
  static std::string GetAltasPath(const std::string& name);
  static std::string GetOthersPath(const std::string& name);
  static std::string GetAudioPath(const std::string& name);
  static std::string GetTextPath(const std::string& name);

  // Until Init runs: the package folder + "/bundle/". The client itself never reads it.
  static std::string bundle_root();
  static void set_bundle_root(std::string root) { bundleRoot_ = std::move(root); }
  inline static std::string bundle_endwith = ".engine3d";

  KEEL_HOTFIX_SLOT(Hotfix0_Init, void());
  KEEL_HOTFIX_SLOT(Hotfix0_GetUIPath, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetAltasPath, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetOthersPath, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetAudioPath, std::string(const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_GetTextPath, std::string(const std::string&));

 private:
  inline static std::optional<std::string> bundleRoot_;
};

void RegisterBundlePathUtilBindings(script::Binder& binder);
