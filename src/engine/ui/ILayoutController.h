// A component that sets rect sizes and places: layout groups set their children, fitters their own rect.
#pragma once

namespace engine {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

}  // namespace engine
