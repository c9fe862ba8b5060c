// PNG file bytes to and from Image, over libpng.
#pragma once

#include "platform/image/Image.h"

namespace platform {

// Any PNG colour type and bit depth: palettes and grey expand to RGB, 16-bit samples keep their high
// byte, a missing alpha channel reads as opaque. Gamma and colour-profile chunks are ignored. What libpng
// calls a benign error (a damaged ancillary chunk, one longer than its chunk limit) is an error here.
base::Result<Image> DecodePng(base::ByteView bytes);

// An 8-bit RGBA PNG of the image.
base::Result<base::Bytes> EncodePng(const Image& image);

}  // namespace platform
