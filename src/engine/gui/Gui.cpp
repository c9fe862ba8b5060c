/*
 * Turns a drawer's calls into GuiElement records in the pass and feeds the pass's pending input
 * back as return values. Each call takes its input, adds its element and then runs any nested
 * content, so parents are recorded before their children.
 */
#include "engine/gui/Gui.h"

#include <algorithm>
#include <string>

#include "engine/gui/GuiPass.h"

namespace engine {

GuiElement& Gui::Add(GuiElementKind kind, std::string_view text) {
  // The reference lasts only until the next Add, which may reallocate drawn_. Callers must fill
  // the element before running content.
  GuiElement& element = pass_.drawn_.emplace_back();
  element.kind = kind;
  element.depth = depth_;
  element.text = std::string(text);
  element.windowId = windowId_;
  return element;
}

void Gui::Nest(int windowId, const Content& content) {
  // Restores the level however `content` ends.
  struct Level {
    Gui& gui;
    int depth;
    int windowId;
    // Being a destructor, this also runs when content throws, so later elements keep the right
    // depth and window.
    ~Level() {
      gui.depth_ = depth;
      gui.windowId_ = windowId;
    }
  } level{*this, depth_, windowId_};
  ++depth_;
  windowId_ = windowId;
  if (content) content();
}

Rect Gui::Window(int id, std::string_view title, Rect rect, const WindowContent& content) {
  const Vector2 drag = pass_.TakeDrag(id);
  rect.x += drag.x;
  rect.y += drag.y;
  GuiElement& element = Add(GuiElementKind::Window, title);
  // Add stored the enclosing window's id; a window carries its own instead.
  element.windowId = id;
  element.rect = rect;
  Nest(id, [&] {
    if (content) content(id);
  });
  return rect;
}

void Gui::Label(std::string_view text) {
  Label(text, GuiStyle{});
}

void Gui::Label(std::string_view text, const GuiStyle& style) {
  Add(GuiElementKind::Label, text).style = style;
}

bool Gui::Button(std::string_view caption) {
  return Button(caption, ButtonSize{});
}

bool Gui::Button(std::string_view caption, ButtonSize size) {
  const bool pressed = pass_.TakePress(caption);
  GuiElement& element = Add(GuiElementKind::Button, caption);
  element.width = size.width;
  element.height = size.height;
  element.pressed = pressed;
  return pressed;
}

void Gui::Horizontal(const Content& content) {
  Add(GuiElementKind::Horizontal, {});
  Nest(windowId_, content);
}

Vector2 Gui::ScrollView(Vector2 position, const Content& content) {
  const Vector2 scroll = pass_.TakeScroll();
  // Each axis stops at 0: position 10 scrolled by -25 gives 0. There is no upper limit here.
  position = Vector2{std::max(0.0f, position.x + scroll.x), std::max(0.0f, position.y + scroll.y)};
  Add(GuiElementKind::ScrollView, {}).scrollPosition = position;
  Nest(windowId_, content);
  return position;
}

}  // namespace engine
