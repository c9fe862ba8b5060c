// The development folders of unpacked resources: below the application's data folder, and the same
// folders relative to the project. No hot-fix hooks; nothing in the client calls them.
#pragma once

#include <string>
#include <string_view>

class EditorPathUtil {
 public:
  // The name of the project's asset folder, which the data folder ends in during development.
  static constexpr std::string_view kAssetFolderName = "Assets";

  // The data folder + "/" + PathUtil::Res, and that root + each PathUtil folder.
  static std::string root();
  static std::string UI();
  static std::string Atlas();
  static std::string Othres();
  static std::string Audio();
  static std::string Text();
  // The asset folder name + "/" + PathUtil::Res + each PathUtil folder.
  static std::string AssetsUI();
  static std::string AssetsAtlas();
  static std::string AssetsOthres();
  static std::string AssetsAudio();
  static std::string AssetsText();

  // Backslashes turned into "/", and the data folder replaced by the asset folder name.
  static std::string GetAssetPath(const std::string& path);
};
