// A texture: RGBA8 pixels, a size, a mipmap flag, and a revision that Apply raises, which stands for the
// upload a headless engine has nowhere to send. Made at run time or loaded from a bundle; either way the
// world's asset store owns it and everyone else holds a Ref.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

namespace engine {

class Texture : public Asset {
 public:
  // Sides and pixel count beyond these are refused before anything is allocated.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{8192} * 8192;

  // An empty 0x0 texture; Resize or LoadRGBA gives it pixels.
  explicit Texture(bool mipmaps = false) : mipmaps_(mipmaps) {}
  // A texture of that size cleared to transparent black, owned by the current world's asset store, or
  // null (logged) for a size out of range.
  static Ref<Texture> Create(int width, int height, bool mipmaps = false);

  static constexpr AssetKind kKind = AssetKind::Texture;
  AssetKind Kind() const override { return kKind; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasMipmaps() const { return mipmaps_; }
  // The full chain down to 1x1 with mipmaps, else 1.
  int MipmapCount() const;

  // Both resizing and loading replace every pixel; on a refused size (logged) nothing changes.
  bool Resize(int width, int height);
  // `rgba` holds width * height * 4 bytes in the texture's own row order: the bottom row first.
  bool LoadRGBA(int width, int height, std::span<const std::uint8_t> rgba);

  // (0, 0) is the bottom-left pixel, as in sprite rects and uv rects. Outside the texture a read gives
  // transparent black and a write is refused; both are logged.
  Color32 GetPixel(int x, int y) const;
  bool SetPixel(int x, int y, Color32 color);
  // Row by row, bottom row first.
  std::span<const Color32> Pixels() const { return pixels_; }

  // Marks the current pixels as uploaded.
  void Apply() { ++revision_; }
  // How many times the pixels were applied; a renderer re-uploads when this moved.
  std::uint64_t Revision() const { return revision_; }

 private:
  bool CheckSize(int width, int height, const char* operation) const;
  bool CheckPixel(int x, int y, const char* operation) const;
  std::string Describe() const;

  int width_ = 0;
  int height_ = 0;
  bool mipmaps_;
  std::uint64_t revision_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
