// How a debug GUI label or button draws its text.
#pragma once

#include "engine/math/Color.h"

namespace engine {

struct GuiStyle {
  Color textColor = Color::White();
  int fontSize = 0;  // 0: the skin's default size

  constexpr bool operator==(const GuiStyle&) const = default;
};

}  // namespace engine
