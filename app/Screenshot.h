// Saves what the world's UI shows now as a PNG of the screen's size: the frame a developer would see.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// False (logged) when the file cannot be written.
bool SaveScreenshot(engine::World& world, const std::string& path);

}  // namespace app
