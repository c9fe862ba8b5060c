// The video layer's controller on a node: its player plays one movie at a time and is advanced once per
// frame while the controller is active and enabled.
#pragma once

#include "engine/Component.h"
#include "engine/media/VideoPlayer.h"

namespace engine {

class VideoController : public Component {
  KEEL_COMPONENT(VideoController, Component)

 public:
  VideoPlayer& Player() { return player_; }

 protected:
  void OnUpdate() override { player_.Advance(); }

 private:
  VideoPlayer player_;
};

}  // namespace engine
