/*
 * Reads a package's scene list, loads each named scene file and adds it to the scene manager in
 * list order. It stops at the first scene that fails to load; those added before it stay
 * registered.
 */
#include "PackageScenes.h"

#include <filesystem>
#include <sstream>

#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "platform/PosixFile.h"

namespace app {

bool RegisterPackageScenes(engine::SceneManager& scenes, const std::string& package, std::string& problem) {
  const std::filesystem::path folder = std::filesystem::path(package) / "scenes";
  const std::string listPath = (folder / "build.txt").string();
  const base::Result<base::Bytes> list = platform::PosixFile::ReadWhole(listPath);
  if (!list) {
    problem = listPath + ": the list of build scenes cannot be read: " + list.Error();
    return false;
  }
  std::istringstream lines(std::string(list->begin(), list->end()));
  std::string name;
  int count = 0;
  while (std::getline(lines, name)) {
    // getline leaves the '\r' of a CRLF ending, which would otherwise become part of the file
    // name.
    if (!name.empty() && name.back() == '\r') name.pop_back();
    // Blank lines add no scene, so they don't shift the build order.
    if (name.empty()) continue;
    const std::string path = (folder / (name + ".scene")).string();
    const std::shared_ptr<const engine::Template> content = engine::SceneFile::Load(path);
    if (!content) {
      problem = path + ": the build scene " + name + " cannot be read (the log says why)";
      return false;
    }
    scenes.AddToBuild(name, content);
    ++count;
  }
  // A list that is empty or all blank lines is an error too.
  if (count == 0) {
    problem = listPath + ": lists no scene";
    return false;
  }
  return true;
}

}  // namespace app
