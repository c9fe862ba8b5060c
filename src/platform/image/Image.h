// A decoded picture as RGBA8 pixels, rows top to bottom, and decoding of PNG and JPEG file bytes into one.
#pragma once

#include <cstdint>

#include "base/Bytes.h"
#include "base/Result.h"

namespace platform {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  base::Bytes pixels;  // width * height * 4 bytes: red, green, blue, alpha
};

// Decoders refuse larger images from the header alone, before allocating for them.
inline constexpr std::uint32_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{8192} * 8192;
bool IsImageSizeAllowed(std::uint64_t width, std::uint64_t height);
// An image of that size with its pixels allocated (zeroed), or an error when the size is not allowed.
base::Result<Image> NewImage(std::uint64_t width, std::uint64_t height);

// PNG or JPEG, told apart by their signatures. Truncated or corrupt data is an error result (a JPEG that
// the decoder would only warn about included), and so is an image beyond the size limits.
base::Result<Image> DecodeImage(base::ByteView bytes);

}  // namespace platform
