// A component told, in the canvas update, when its rect's size changed since the last canvas update.
#pragma once

namespace engine {

class IRectWatcher {
 public:
  virtual ~IRectWatcher() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

}  // namespace engine
