/*
 * Holds the renderer's pixels and turns them into bytes: flipped for image files, or in stored
 * order for a texture.
 */
#include "engine/render/Frame.h"

#include <algorithm>

namespace engine {

Frame::Frame(int width, int height) {
  // The early return leaves both sides 0 and no pixels, so the size and the buffer still agree.
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 0});
}

void Frame::Clear(Color32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
}

namespace {

std::vector<std::uint8_t> Rgba(const std::vector<Color32>& pixels, int width, int height, bool topDown) {
  std::vector<std::uint8_t> bytes(pixels.size() * 4);
  std::size_t out = 0;
  for (int row = 0; row < height; ++row) {
    // With height 3 and topDown, row 0 reads y = 2 and row 2 reads y = 0.
    const int y = topDown ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      const Color32 p = pixels[static_cast<std::size_t>(y) * width + x];
      bytes[out++] = p.r;
      bytes[out++] = p.g;
      bytes[out++] = p.b;
      bytes[out++] = p.a;
    }
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> Frame::TopDownRgba() const {
  return Rgba(pixels_, width_, height_, true);
}

bool Frame::CopyTo(Texture& texture) const {
  if (!texture.LoadRGBA(width_, height_, Rgba(pixels_, width_, height_, false))) return false;
  // Reached only when the texture took the bytes.
  texture.Apply();
  return true;
}

}  // namespace engine
