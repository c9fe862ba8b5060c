// An RGBA8 picture the renderer draws into: (0, 0) is the bottom-left pixel and rows run bottom first, as in
// textures, so a frame loads into a texture unchanged (render to texture) or is flipped once for a file.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/math/Color.h"

namespace engine {

class Frame {
 public:
  // Sides below 1 or beyond Texture::kMaxSide make an empty frame.
  Frame(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Clear(Color32 color);
  Color32& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  Color32 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const std::vector<Color32>& Pixels() const { return pixels_; }
  // Red, green, blue, alpha bytes, rows top first as image files store them.
  std::vector<std::uint8_t> TopDownRgba() const;
  // Replaces the texture's pixels with the frame's; false (logged by the texture) for a refused size.
  bool CopyTo(Texture& texture) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
