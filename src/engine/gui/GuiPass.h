// The debug GUI pass of a world (frame phase Gui, after the canvas update and before the end-of-frame
// routines): every tracked drawer that is active and enabled gets IGuiDrawer::OnGui, in the order it
// joined. A world service: drawers join with Track when they are enabled; destroyed ones drop out.
// The pass records what it drew and takes what the player does from the host or a test: a press of a
// button by its caption, a drag of a window by its id, scrolling. Each input applies to the next pass and
// is logged and dropped when that pass draws nothing it fits.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/gui/GuiElement.h"
#include "engine/math/Vector2.h"

namespace engine {

class Component;
class World;

class GuiPass {
 public:
  explicit GuiPass(World& world);
  ~GuiPass();
  GuiPass(const GuiPass&) = delete;
  GuiPass& operator=(const GuiPass&) = delete;

  static GuiPass& Of(World& world);
  // Idempotent. A component that is not an IGuiDrawer is refused (logged).
  static void Track(Component& drawer);

  // The pass, at once.
  void Run();
  // What the last pass drew, in drawing order.
  const std::vector<GuiElement>& Drawn() const { return drawn_; }

  // The first button of the next pass with this caption reports the press.
  void PressButton(std::string caption);
  // The next pass's window with this id moves by `delta`.
  void DragWindow(int id, Vector2 delta);
  // The next pass's first scroll view scrolls by `delta`.
  void Scroll(Vector2 delta);

 private:
  friend class Gui;

  struct Input {
    std::vector<std::string> presses;
    std::vector<std::pair<int, Vector2>> drags;
    std::vector<Vector2> scrolls;
  };

  // Inputs of the running pass, taken by what it draws.
  bool TakePress(std::string_view caption);
  Vector2 TakeDrag(int id);
  Vector2 TakeScroll();
  void ReportUnused();

  World& world_;
  std::uint64_t hook_;
  std::vector<Ref<Component>> drawers_;
  std::vector<GuiElement> drawn_;
  Input next_;
  Input running_;
};

}  // namespace engine
