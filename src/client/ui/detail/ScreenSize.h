// The screen size that the fitting components divide by: a screen without pixels (a host that has not
// set one yet) is logged once per call and answered with nothing, so no fit is made from it.
#pragma once

#include <optional>
#include <string_view>

#include "base/Log.h"
#include "engine/Application.h"
#include "engine/World.h"

namespace screen_size {

struct Size {
  float width = 0;
  float height = 0;
};

inline std::optional<Size> Of(engine::World& world, std::string_view who) {
  const engine::PlatformFacts& facts = world.App().Facts();
  if (facts.screenWidth <= 0 || facts.screenHeight <= 0) {
    base::Log::Error(who, "the screen is {0} x {1} pixels: nothing to fit to", facts.screenWidth,
                     facts.screenHeight);
    return std::nullopt;
  }
  return Size{static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

}  // namespace screen_size
