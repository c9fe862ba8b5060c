#include "platform/image/JpegCodec.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace platform {
namespace {

// libjpeg's default error handler exits the process; this one jumps back with the message instead. The
// jump must not leave a frame that owns anything with a destructor, so each step that can fail is a
// function over plain data.
struct JpegErrors {
  jpeg_error_mgr manager;  // first, so the library's pointer to it is also a pointer to this
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnErrorExit(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about corrupt data (the decoder would go on and fill the rest with grey);
// higher levels are trace messages.
void OnMessage(j_common_ptr info, int level) {
  if (level < 0) OnErrorExit(info);
}

void OnOutput(j_common_ptr) {}

// The struct lives in DecodeJpeg's frame; jpeg_destroy_decompress is safe on it before and after creation.
struct JpegDecoder {
  jpeg_decompress_struct info;
  JpegErrors errors;

  JpegDecoder() {
    std::memset(&info, 0, sizeof info);
    std::memset(&errors, 0, sizeof errors);
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnErrorExit;
    errors.manager.emit_message = OnMessage;
    errors.manager.output_message = OnOutput;
  }
  ~JpegDecoder() { jpeg_destroy_decompress(&info); }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
};

bool ReadHeader(JpegDecoder& decoder, const std::uint8_t* data, std::size_t size) {
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_create_decompress(&decoder.info);
  jpeg_mem_src(&decoder.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&decoder.info, TRUE);
  decoder.info.out_color_space = JCS_EXT_RGBA;
  return true;
}

bool ReadPixels(JpegDecoder& decoder, std::uint8_t* pixels) {
  if (setjmp(decoder.errors.jump)) return false;
  jpeg_start_decompress(&decoder.info);
  if (decoder.info.output_components != 4 || decoder.info.output_width != decoder.info.image_width ||
      decoder.info.output_height != decoder.info.image_height) {
    std::snprintf(decoder.errors.message, sizeof decoder.errors.message, "an unexpected output layout");
    return false;
  }
  const std::size_t stride = std::size_t{decoder.info.output_width} * 4;
  while (decoder.info.output_scanline < decoder.info.output_height) {
    JSAMPROW row = pixels + decoder.info.output_scanline * stride;
    jpeg_read_scanlines(&decoder.info, &row, 1);
  }
  jpeg_finish_decompress(&decoder.info);
  return true;
}

base::Result<Image> Fail(const std::string& what) {
  return base::Result<Image>::Fail("JPEG: " + what);
}

}  // namespace

base::Result<Image> DecodeJpeg(base::ByteView bytes) {
  JpegDecoder decoder;
  if (!ReadHeader(decoder, bytes.data(), bytes.size())) return Fail(decoder.errors.message);
  base::Result<Image> created = NewImage(decoder.info.image_width, decoder.info.image_height);
  if (!created) return Fail(created.Error());
  Image& image = *created;
  if (!ReadPixels(decoder, image.pixels.data())) return Fail(decoder.errors.message);
  return created;
}

}  // namespace platform
