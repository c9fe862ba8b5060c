// The drawing context of one debug GUI pass, handed to each drawer's OnGui: windows, labels, buttons,
// horizontal boxes and scroll views, drawn in call order. It draws no pixels: the pass records what was
// drawn (GuiPass::Drawn) and hands in what the player did (GuiPass::PressButton, DragWindow, Scroll).
// Content functions may throw; the nesting is restored on the way out.
#pragma once

#include <functional>
#include <string_view>

#include "engine/gui/GuiElement.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class GuiPass;

class Gui {
 public:
  // A button's fixed size; 0 leaves that side to the caption.
  struct ButtonSize {
    float width = 0;
    float height = 0;
  };
  using WindowContent = std::function<void(int id)>;
  using Content = std::function<void()>;

  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // A window that the player drags by its title; `content` draws inside it and gets the window's id.
  // Returns the rectangle after this pass's drag, which the caller keeps for the next pass.
  Rect Window(int id, std::string_view title, Rect rect, const WindowContent& content);
  // In the default style.
  void Label(std::string_view text);
  void Label(std::string_view text, const GuiStyle& style);
  // True in the pass in which the player pressed it.
  bool Button(std::string_view caption);
  bool Button(std::string_view caption, ButtonSize size);
  // `content` laid out side by side.
  void Horizontal(const Content& content);
  // `content` inside a scrolled area. Returns the position after this pass's scrolling, never below 0.
  Vector2 ScrollView(Vector2 position, const Content& content);

 private:
  friend class GuiPass;
  explicit Gui(GuiPass& pass) : pass_(pass) {}

  GuiElement& Add(GuiElementKind kind, std::string_view text);
  // Runs `content` one level deeper, inside window `windowId`.
  void Nest(int windowId, const Content& content);

  GuiPass& pass_;
  int depth_ = 0;
  int windowId_ = -1;
};

}  // namespace engine
