// JPEG file bytes to Image, over libjpeg-turbo.
#pragma once

#include "platform/image/Image.h"

namespace platform {

// Baseline and progressive, colour or grey (grey expands to RGB); alpha is opaque. Any decoder warning,
// such as data that ends early, counts as corrupt data.
base::Result<Image> DecodeJpeg(base::ByteView bytes);

}  // namespace platform
