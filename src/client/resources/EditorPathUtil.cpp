/*
 * Builds two families of resource paths from the same PathUtil folder constants: absolute ones on
 * root() and project-relative ones on Assets(). Each call assembles its string anew, so a changed
 * data path shows up in the next result.
 */
#include "client/resources/EditorPathUtil.h"

#include "client/core/PathTool.h"
#include "client/resources/PathUtil.h"
#include "engine/World.h"

namespace {

// Only the asset folder name is followed by an added slash. Res and the folder are joined
// directly, so any separator between them must come from the constants.
std::string Assets(const std::string& folder) {
  return std::string(EditorPathUtil::kAssetFolderName) + "/" + PathUtil::Res + folder;
}

}  // namespace

std::string EditorPathUtil::root() {
  return engine::World::Current().App().Facts().dataPath + "/" + PathUtil::Res;
}
std::string EditorPathUtil::UI() {
  return root() + PathUtil::UI;
}
std::string EditorPathUtil::Atlas() {
  return root() + PathUtil::Atlas;
}
std::string EditorPathUtil::Othres() {
  return root() + PathUtil::Othres;
}
std::string EditorPathUtil::Audio() {
  return root() + PathUtil::Audio;
}
std::string EditorPathUtil::Text() {
  return root() + PathUtil::Text;
}
std::string EditorPathUtil::AssetsUI() {
  return Assets(PathUtil::UI);
}
std::string EditorPathUtil::AssetsAtlas() {
  return Assets(PathUtil::Atlas);
}
std::string EditorPathUtil::AssetsOthres() {
  return Assets(PathUtil::Othres);
}
std::string EditorPathUtil::AssetsAudio() {
  return Assets(PathUtil::Audio);
}
std::string EditorPathUtil::AssetsText() {
  return Assets(PathUtil::Text);
}

std::string EditorPathUtil::GetAssetPath(const std::string& path) {
  // The same rewrite as the engine path of a file.
  return PathTool::GetEnginePath(path);
}
