// One thing a debug GUI pass drew, as the pass records it for the host and for tests.
#pragma once

#include <string>

#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class GuiElementKind { Window, Label, Button, Horizontal, ScrollView };

struct GuiElement {
  GuiElementKind kind = GuiElementKind::Label;
  // 0 for what a drawer draws at the top; one more inside each window, horizontal box and scroll view.
  int depth = 0;
  // The window's title, the label's text, the button's caption.
  std::string text;
  // Labels and buttons.
  GuiStyle style;
  // A window's own id; for what is drawn inside a window, that window's id; -1 outside any window.
  int windowId = -1;
  // Windows: the rectangle drawn, after this pass's drag.
  Rect rect;
  // Scroll views: the position drawn, after this pass's scrolling.
  Vector2 scrollPosition;
  // Buttons: the width and height asked for, 0 where the button takes its text's size.
  float width = 0;
  float height = 0;
  // Buttons: reported a press in this pass.
  bool pressed = false;
};

}  // namespace engine
