/*
 * Builds the paths of development bundles by joining a kind's folder, the given name and the
 * shared ending. The root is separate from these paths: it comes from the package folder until
 * Init derives one from the data folder or a caller sets one, and the path methods do not prepend
 * it.
 */
#include "client/resources/BundlePathUtil.h"

#include "client/resources/EditorPathUtil.h"
#include "client/resources/PathUtil.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_GetUIPath);
KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_GetAltasPath);
KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_GetOthersPath);
KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_GetAudioPath);
KEEL_REGISTER_HOTFIX(BundlePathUtil, Hotfix0_GetTextPath);

namespace {

// Adds no separator, so the folder must bring its own trailing one. The ending is read on each
// call, so a changed ending applies from the next path on.
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder + name + BundlePathUtil::bundle_endwith;
}

}  // namespace

std::string BundlePathUtil::bundle_root() {
  if (bundleRoot_) return *bundleRoot_;
  return engine::World::Current().App().Facts().packagePath + "/bundle/";
}

void BundlePathUtil::Init() {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_Init);
  std::string root = engine::World::Current().App().Facts().dataPath;
  constexpr std::string_view kReplacement = "Bundle/";
  const std::string_view assets = EditorPathUtil::kAssetFolderName;
  // Replaces every occurrence, not just the last folder: "/work/Game/Assets" becomes
  // "/work/Game/Bundle/". The search resumes behind the inserted text, so a replacement is never
  // scanned again.
  for (std::size_t at = root.find(assets); at != std::string::npos;
       at = root.find(assets, at + kReplacement.size())) {
    root.replace(at, assets.size(), kReplacement);
  }
  // From here on bundle_root returns this stored copy and no longer asks for the package folder. A
  // root set earlier is overwritten.
  bundleRoot_ = std::move(root);
}

std::string BundlePathUtil::GetUIPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_GetUIPath, name);
  return InFolder(PathUtil::UI, name);
}

std::string BundlePathUtil::GetAltasPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_GetAltasPath, name);
  return InFolder(PathUtil::Atlas, name);
}

std::string BundlePathUtil::GetOthersPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_GetOthersPath, name);
  return InFolder(PathUtil::Othres, name);
}

std::string BundlePathUtil::GetAudioPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_GetAudioPath, name);
  return InFolder(PathUtil::Audio, name);
}

std::string BundlePathUtil::GetTextPath(const std::string& name) {
  KEEL_HOTFIX_STATIC(BundlePathUtil, Hotfix0_GetTextPath, name);
  return InFolder(PathUtil::Text, name);
}
