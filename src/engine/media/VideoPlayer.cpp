/*
 * Turns requests into status changes: SetData, Play and Stop leave flags behind, and the next
 * Advance acts on them, a stop before anything else.
 */
#include "engine/media/VideoPlayer.h"

namespace engine {

void VideoPlayer::SetData(const std::uint8_t* address, std::size_t length, VideoDataMode /*mode*/) {
  data_ = address;
  length_ = address == nullptr ? 0 : length;
  dataLookedAt_ = false;
  playAsked_ = false;
  stopAsked_ = false;
  status_ = VideoStatus::None;
}

void VideoPlayer::Play() {
  playAsked_ = true;
  stopAsked_ = false;
}

void VideoPlayer::Stop() {
  playAsked_ = false;
  stopAsked_ = true;
}

void VideoPlayer::Advance() {
  if (stopAsked_) {
    stopAsked_ = false;
    status_ = VideoStatus::Stopped;
    return;
  }
  if (!dataLookedAt_) {
    dataLookedAt_ = true;
    status_ = length_ > 0 ? VideoStatus::Ready : VideoStatus::Error;
  }
  if (playAsked_) {
    playAsked_ = false;
    framesShown_ = 0;
    status_ = length_ > 0 ? VideoStatus::Playing : VideoStatus::Error;
  }
  if (status_ == VideoStatus::Playing) {
    // Playing implies a length above zero, so the modulo is defined; past the end it wraps, so
    // with 3 bytes the fourth frame reads byte 0 again.
    lastByte_ = data_[static_cast<std::size_t>(framesShown_) % length_];
    ++framesShown_;
  }
}

}  // namespace engine
