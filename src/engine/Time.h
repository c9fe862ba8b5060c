// The frame loop's clocks. Game time is scaled by the time scale; unscaled and real time are not.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  double time = 0;               // scaled game seconds since start-up
  double deltaTime = 0;          // scaled seconds of the current frame
  double unscaledTime = 0;       // unscaled seconds since start-up
  double unscaledDeltaTime = 0;  // unscaled seconds of the current frame
  double realtimeSinceStartup = 0;
  double fixedTime = 0;  // game time of the last fixed step
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double maximumFixedCatchUp = 0.25;  // fixed steps never make up more game time than this per frame
  double sceneLoadTime = 0;           // game time of the last scene load
  std::int64_t frameCount = 0;        // frames begun so far; 0 before the first frame

  double TimeSinceSceneLoad() const { return time - sceneLoadTime; }
};

}  // namespace engine
