// What the game start and the review start share once the bundle manager is ready: the request pools, a
// scene of a scene bundle loaded in single mode, unused memory released, the HTTP client set up again, the
// Lua pack read and the Lua state created. Every wait polls once per frame without a time-out.
#pragma once

#include <memory>
#include <string>

#include "engine/Routine.h"

class SceneAndScripts {
 public:
  // `ready` turns true once the state exists. A step that cannot go on is logged in `domain` as
  // "<stopping>: why" ("GameStart stops: ...") and ends the routine.
  static engine::Routine IE_Load(const char* domain, std::string stopping, std::string sceneBundle,
                                 std::string sceneName, std::shared_ptr<bool> ready);
};
