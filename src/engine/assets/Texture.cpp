/*
 * Keeps the pixels in one array, row after row, whose length matches width times height. Create,
 * Resize and LoadRGBA go through CheckSize before the array is touched, and GetPixel and SetPixel
 * go through CheckPixel before they index it. Changing pixels or size leaves the revision alone;
 * only Apply raises it.
 */
#include "engine/assets/Texture.h"

#include <bit>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "engine/assets/AssetStore.h"

namespace engine {

Ref<Texture> Texture::Create(int width, int height, bool mipmaps) {
  auto texture = std::make_unique<Texture>(mipmaps);
  // A refused size drops the texture here, before the store has seen it.
  if (!texture->Resize(width, height)) return nullptr;
  return AdoptAsset(std::move(texture));
}

int Texture::MipmapCount() const {
  if (!mipmaps_) return 1;
  const auto side = static_cast<unsigned>(width_ > height_ ? width_ : height_);
  // The bit width of the longer side is the number of halvings down to 1, plus one: 256x64 gives 9
  // levels, and a side of 5 gives 3 (5, 2, 1).
  return side == 0 ? 1 : std::bit_width(side);
}

bool Texture::Resize(int width, int height) {
  if (!CheckSize(width, height, "Resize")) return false;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{0, 0, 0, 0});
  width_ = width;
  height_ = height;
  return true;
}

bool Texture::LoadRGBA(int width, int height, std::span<const std::uint8_t> rgba) {
  if (!CheckSize(width, height, "LoadRGBA")) return false;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The size must match exactly, so longer input is refused too: 2x3 takes 24 bytes.
  if (rgba.size() != count * 4) {
    base::Log::Error("Texture", Describe() + ": LoadRGBA of " + std::to_string(width) + "x" +
                                    std::to_string(height) + " needs " + std::to_string(count * 4) +
                                    " bytes, got " + std::to_string(rgba.size()));
    return false;
  }
  // The copy below lays four input bytes over each pixel, which works only while Color32 has no
  // padding.
  static_assert(sizeof(Color32) == 4);
  pixels_.resize(count);
  std::memcpy(pixels_.data(), rgba.data(), rgba.size());
  width_ = width;
  height_ = height;
  return true;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (!CheckPixel(x, y, "GetPixel")) return Color32{0, 0, 0, 0};
  // Row y starts at y * width, so in a texture 4 wide the pixel (1, 2) is at index 9.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture::SetPixel(int x, int y, Color32 color) {
  if (!CheckPixel(x, y, "SetPixel")) return false;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
  return true;
}

bool Texture::CheckSize(int width, int height, const char* operation) const {
  // The side limit alone would let too many pixels through: 16384x4096 is exactly kMaxPixels and
  // passes, 16384x4097 is refused.
  if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
      std::int64_t{width} * height <= kMaxPixels) {
    return true;
  }
  base::Log::Error("Texture", Describe() + ": " + operation + " refuses the size " + std::to_string(width) +
                                  "x" + std::to_string(height));
  return false;
}

bool Texture::CheckPixel(int x, int y, const char* operation) const {
  // A 0x0 texture fails this for every coordinate, so its empty array is never indexed.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) return true;
  base::Log::Error("Texture", Describe() + ": " + operation + " at (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ") is outside the texture");
  return false;
}

std::string Texture::Describe() const {
  return "Texture '" + Name() + "' (" + std::to_string(width_) + "x" + std::to_string(height_) + ")";
}

}  // namespace engine
