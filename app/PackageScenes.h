// The build scenes of a package folder: "scenes/build.txt" names them one per line in build order (the
// launch scene first, at build index 0), each in "scenes/<name>.scene" (an engine scene file).
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace app {

// False with `problem` naming the file and why when a listed scene (or the list) cannot be used.
bool RegisterPackageScenes(engine::SceneManager& scenes, const std::string& package, std::string& problem);

}  // namespace app
