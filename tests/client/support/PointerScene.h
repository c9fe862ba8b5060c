// A UI fixture for pointer tests: an overlay canvas with a raycaster, images placed by their centre in
// screen pixels, and a pointer driver that runs its samples through the frame loop.
#pragma once

#include <string>

#include "ClientStatics.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/input/GraphicRaycaster.h"
#include "engine/input/PointerDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace keel::test {

class PointerSceneTest : public ClientTest {
 protected:
  engine::Node& Canvas() {
    if (!canvas_) {
      canvas_ = &world().CreateRectNode("canvas");
      canvas_->AddComponent<engine::Canvas>();
      canvas_->AddComponent<engine::GraphicRaycaster>();
    }
    return *canvas_;
  }
  // A size × size image centred on `centre`, under `parent` (the canvas by default).
  engine::Node& Image(const std::string& name, engine::Vector2 centre, engine::Node* parent = nullptr,
                      float size = 100) {
    engine::Node& node = world().CreateRectNode(name, parent ? parent : &Canvas());
    node.AddComponent<engine::Image>();
    node.GetRect()->SetSizeDelta({size, size});
    node.GetTransform().SetPosition({centre.x, centre.y, 0});
    return node;
  }

  engine::PointerDriver pointer{world()};

 private:
  engine::Node* canvas_ = nullptr;
};

}  // namespace keel::test
