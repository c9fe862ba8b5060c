/*
 * Picks the decoder for image bytes by their leading signature and holds the size rules that the
 * codecs share. NewImage applies those rules before it allocates, so a decoder that gets its image
 * there cannot exceed them.
 */
#include "platform/image/Image.h"

#include <algorithm>
#include <array>

#include "platform/image/JpegCodec.h"
#include "platform/image/PngCodec.h"

namespace platform {
namespace {

bool StartsWith(base::ByteView bytes, std::span<const std::uint8_t> signature) {
  return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

bool IsImageSizeAllowed(std::uint64_t width, std::uint64_t height) {
  // The sides are tested before the product, which therefore cannot overflow. 16384x4096 is
  // exactly the pixel limit and passes; 16384x4097 fails although both sides are allowed.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

base::Result<Image> NewImage(std::uint64_t width, std::uint64_t height) {
  if (!IsImageSizeAllowed(width, height)) {
    return base::Result<Image>::Fail("an image of " + std::to_string(width) + "x" + std::to_string(height) +
                                     " pixels is beyond the size limits");
  }
  Image image;
  image.width = static_cast<std::uint32_t>(width);
  image.height = static_cast<std::uint32_t>(height);
  // The product is computed in 64 bits and, after the check above, is at most 256 MiB.
  image.pixels.resize(width * height * 4);
  return image;
}

base::Result<Image> DecodeImage(base::ByteView bytes) {
  static constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};
  if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes);
  if (StartsWith(bytes, kJpegSignature)) return DecodeJpeg(bytes);
  return base::Result<Image>::Fail("image: neither a PNG nor a JPEG signature (" +
                                   std::to_string(bytes.size()) + " bytes)");
}

}  // namespace platform
