// The video layer's controller on a node: its player plays one movie (a video clip's container bytes)
// at a time. The headless layer decodes nothing; the player keeps the movie it was handed.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/VideoClip.h"

namespace engine {

class VideoPlayer {
 public:
  // Replaces the movie; playback starts again from its first frame.
  void SetMovie(Ref<VideoClip> movie) {
    movie_ = std::move(movie);
    ++movieChanges_;
  }
  const Ref<VideoClip>& Movie() const { return movie_; }
  int MovieChanges() const { return movieChanges_; }

 private:
  Ref<VideoClip> movie_;
  int movieChanges_ = 0;
};

class VideoController : public Component {
  KEEL_COMPONENT(VideoController, Component)

 public:
  VideoPlayer& Player() { return player_; }

 private:
  VideoPlayer player_;
};

}  // namespace engine
