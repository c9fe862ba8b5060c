/*
 * Decodes PNG bytes into RGBA images and encodes them back, over libpng. Decoding uses the
 * low-level reader: PngSource serves the input and receives the error text, PngReadHandle owns the
 * libpng structs, ReadHeader fixes the output format, and ReadRows fills pixels that DecodePng
 * allocated in between. Encoding uses libpng's simplified API, which reports failures by return
 * value instead of a jump.
 */
#include "platform/image/PngCodec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// libpng reports errors by longjmp, which must not leave a frame that owns anything with a destructor:
// the steps that can fail run in functions over plain data, and the message lands in a fixed buffer.
struct PngSource {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  // Stays at or below the size, which the subtraction in ReadData relies on.
  std::size_t pos = 0;
  char error[200] = "";
};

void ReadData(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // Comparing with what is left avoids the overflow that adding the length to the position could
  // cause. png_error does not return, so nothing is copied on a short read.
  if (source->size - source->pos < length) png_error(png, "the data ends early");
  std::memcpy(out, source->data + source->pos, length);
  source->pos += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
  // The text is copied before the jump, cut to 199 characters if longer; the "%s" keeps percent
  // signs in it from being read as formats.
  std::snprintf(source->error, sizeof source->error, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms that turn every colour type into 8-bit RGBA.
bool ReadHeader(png_structp png, png_infop info) {
  // Each function that calls libpng's reader sets its own jump target, because jumping into a
  // frame that has already returned is undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  // Limits the sides while the header is read; the limit on total pixels is applied later, by
  // NewImage.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // What libpng would only warn about (a damaged ancillary chunk, one claiming more than the chunk limit)
  // is an error: a file that needs forgiving is no file to trust.
  png_set_benign_errors(png, 0);
  png_read_info(png, info);
  const png_byte colorType = png_get_color_type(png, info);
  const png_byte bitDepth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Adds opaque alpha where neither the colour type nor a tRNS chunk supplies it. A 2-bit grey
  // image without tRNS is widened to 8 bits, then to RGB, and gets 0xFF here: 4 bytes per pixel.
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must come after the transforms: from here on libpng reports the row size they lead to, which
  // DecodePng compares with its stride.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on through the chunks after the pixels, so a file cut off before its end chunk fails
  // even when its rows are complete.
  png_read_end(png, nullptr);
  return true;
}

class PngReadHandle {
 public:
  // Libpng keeps the address of the source, so the source must outlive the handle. If either
  // struct cannot be created, the info pointer stays null, and a caller needs to test just that.
  explicit PngReadHandle(PngSource& source)
      : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning)) {
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (info_ != nullptr) png_set_read_fn(png_, &source, ReadData);
  }
  ~PngReadHandle() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
  PngReadHandle(const PngReadHandle&) = delete;
  PngReadHandle& operator=(const PngReadHandle&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

base::Result<Image> Fail(const std::string& what) {
  return base::Result<Image>::Fail("PNG: " + what);
}

}  // namespace

base::Result<Image> DecodePng(base::ByteView bytes) {
  PngSource source;
  source.data = bytes.data();
  source.size = bytes.size();
  PngReadHandle handle(source);
  if (handle.Info() == nullptr) return Fail("cannot create a decoder");
  if (!ReadHeader(handle.Png(), handle.Info())) return Fail(source.error);

  const png_uint_32 width = png_get_image_width(handle.Png(), handle.Info());
  const png_uint_32 height = png_get_image_height(handle.Png(), handle.Info());
  const std::size_t stride = std::size_t{width} * 4;
  // Libpng writes this many bytes through each row pointer without knowing the buffer's size, so a
  // larger value would overrun the pixels.
  if (png_get_rowbytes(handle.Png(), handle.Info()) != stride) return Fail("an unexpected row layout");
  base::Result<Image> created = NewImage(width, height);
  if (!created) return Fail(created.Error());
  Image& image = *created;
  // Allocated here and not in ReadRows, where a jump out of libpng would skip the vector's
  // destructor.
  std::vector<png_bytep> rows(image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + y * stride;
  if (!ReadRows(handle.Png(), rows.data())) return Fail(source.error);
  return created;
}

base::Result<base::Bytes> EncodePng(const Image& image) {
  // The writer gets a bare pixel pointer, so a buffer shorter than the dimensions claim would be
  // read past its end.
  if (!IsImageSizeAllowed(image.width, image.height) ||
      image.pixels.size() != std::size_t{image.width} * image.height * 4) {
    return base::Result<base::Bytes>::Fail("PNG: cannot encode " + std::to_string(image.width) + "x" +
                                           std::to_string(image.height) + " pixels from " +
                                           std::to_string(image.pixels.size()) + " bytes");
  }
  png_image description;
  std::memset(&description, 0, sizeof description);
  description.version = PNG_IMAGE_VERSION;
  description.width = image.width;
  description.height = image.height;
  description.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no output buffer this call just measures the encoded size; the second one writes. A row
  // stride of 0 means rows without gaps.
  if (png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels.data(), 0, nullptr) != 0) {
    base::Bytes out(size);
    if (png_image_write_to_memory(&description, out.data(), &size, 0, image.pixels.data(), 0, nullptr) != 0) {
      out.resize(size);
      return out;
    }
  }
  return base::Result<base::Bytes>::Fail(std::string("PNG: ") + description.message);
}

}  // namespace platform
