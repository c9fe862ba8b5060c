// A component that draws in the debug GUI pass: GuiPass calls OnGui once per frame while the component is
// active and enabled and has joined with GuiPass::Track.
#pragma once

namespace engine {

class Gui;

class IGuiDrawer {
 public:
  virtual ~IGuiDrawer() = default;
  virtual void OnGui(Gui& gui) = 0;
};

}  // namespace engine
