// The video layer's player: it plays one movie container at a time, either a bundle's video clip or a
// buffer in memory that the caller keeps in place. The headless layer decodes nothing, but it walks the
// buffer as a player would, one byte per frame shown, and its status changes the way a real player's
// do: a frame after what asked for them, when its controller advances it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Object.h"
#include "engine/assets/VideoClip.h"

namespace engine {

enum class VideoStatus {
  None,   // no data, or data not yet looked at
  Ready,  // the data was taken and can be played
  Playing,
  Stopped,  // after Stop: the player no longer reads its data
  Error,    // the data cannot be played
};

// How SetData takes a buffer: as a new movie, replacing the one before.
enum class VideoDataMode { New };

class VideoPlayer {
 public:
  // Replaces the movie; playback starts again from its first frame.
  void SetMovie(Ref<VideoClip> movie) {
    movie_ = std::move(movie);
    ++movieChanges_;
  }
  const Ref<VideoClip>& Movie() const { return movie_; }
  int MovieChanges() const { return movieChanges_; }

  // Takes a movie container in memory. The player reads from `address` until it reports Stopped after a
  // Stop, so the caller keeps the bytes alive and in place until then. An empty buffer is an error.
  void SetData(const std::uint8_t* address, std::size_t length, VideoDataMode mode);
  // Plays the data from its first frame (again, after a Stop); without playable data the player reports
  // an error.
  void Play();
  void Stop();
  VideoStatus Status() const { return status_; }
  // Frames shown since the last Play.
  std::int64_t FramesShown() const { return framesShown_; }

  // One frame of the player: what was asked takes effect, and a playing player shows a frame. The
  // controller calls it once per frame.
  void Advance();

 private:
  Ref<VideoClip> movie_;
  int movieChanges_ = 0;

  const std::uint8_t* data_ = nullptr;
  std::size_t length_ = 0;
  bool dataLookedAt_ = true;
  bool playAsked_ = false;
  bool stopAsked_ = false;
  VideoStatus status_ = VideoStatus::None;
  std::int64_t framesShown_ = 0;
  std::uint8_t lastByte_ = 0;  // what the frame shown read, so that the read is not optimised away
};

}  // namespace engine
