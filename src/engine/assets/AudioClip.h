// A sound of a bundle: its encoded bytes, handed to the audio layer unchanged, and its length.
#pragma once

#include "base/Bytes.h"
#include "engine/assets/Asset.h"

namespace engine {

class AudioClip : public Asset {
 public:
  static constexpr AssetKind kKind = AssetKind::AudioClip;
  AssetKind Kind() const override { return kKind; }

  AudioClip(float lengthSeconds, base::Bytes bytes) : length_(lengthSeconds), bytes_(std::move(bytes)) {}
  // In seconds.
  float Length() const { return length_; }
  const base::Bytes& Bytes() const { return bytes_; }

 private:
  float length_;
  base::Bytes bytes_;
};

}  // namespace engine
