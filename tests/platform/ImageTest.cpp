/*
 * Tests decoding of PNG and JPEG to RGBA pixels and encoding of PNG, with pictures made on the
 * spot by libpng, libjpeg and zlib. WritePng and WriteJpeg turn known samples into files, and
 * DecodeImage must give the matching pixels back. The other tests take such files and truncate
 * them, flip bytes, rewrite the size in their headers or add a chunk. There the decoder has to
 * report an error, or for a flipped byte at least keep the pixel buffer in step with the reported
 * size.
 */
#include "platform/image/Image.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/PngCodec.h"

namespace platform {
namespace {

// A PNG written sample by sample with libpng, so every colour type and depth can be fed to the decoder.
struct PngFixture {
  // The defaults let a fixture name just the fields that matter to it.
  std::string name{};
  int colorType = 0;
  int bitDepth = 8;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<base::Bytes> rows{};  // packed samples as the file stores them
  std::vector<png_color> palette{};
  base::Bytes paletteAlpha{};                 // tRNS for a palette image
  std::optional<png_color_16> transparent{};  // tRNS for a grey or RGB image
  bool interlaced = false;
  base::Bytes expected{};  // RGBA
};

// Write callback for libpng: the io pointer is the buffer that WritePng registered, and each call
// appends to its end.
void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<base::Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The fixture must be consistent: libpng gets bare row pointers without lengths, so there must be
// height rows, each as long as width, depth and colour type demand.
base::Bytes WritePng(const PngFixture& f) {
  base::Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToBytes, nullptr);
  png_set_IHDR(png, info, f.width, f.height, f.bitDepth, f.colorType,
               f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!f.palette.empty()) png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
  if (!f.paletteAlpha.empty()) {
    // This list may be shorter than the palette; entries beyond it are opaque.
    png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
  }
  if (f.transparent) {
    png_color_16 color = *f.transparent;
    png_set_tRNS(png, info, nullptr, 0, &color);
  }
  // Writes the chunks that precede the image data, so palette and transparency must be set by now.
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const base::Bytes& row : f.rows) rows.push_back(const_cast<png_bytep>(row.data()));
  // Takes full rows for interlaced pictures too and makes the Adam7 passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// samples must hold width * height * components bytes, row after row without gaps. One component
// means grey, otherwise the samples are read as RGB.
base::Bytes WriteJpeg(std::uint32_t width, std::uint32_t height, int components, const base::Bytes& samples,
                      bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory with malloc. The caller owns it,
  // hence the std::free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Derives its settings from the colour space, so that has to be set first. Quality and
  // progression adjust these defaults and have to come after.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (info.next_scanline < height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(samples.data() + std::size_t{info.next_scanline} * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // buffer and size are final only after jpeg_finish_compress.
  base::Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

base::Bytes Repeat(const base::Bytes& unit, std::size_t times) {
  base::Bytes out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), unit.begin(), unit.end());
  return out;
}

// Pixels that differ from their neighbours, so a pixel that lands in the wrong place shows.
base::Bytes GradientRgba(std::uint32_t width, std::uint32_t height) {
  base::Bytes out;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // The pixel at x 2, y 3 is 60, 90, 6, 250. Larger products wrap at 256: x 9 gives 270,
      // stored as 14.
      out.insert(out.end(), {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30),
                             static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x - y)});
    }
  }
  return out;
}

std::vector<base::Bytes> RowsOf(const base::Bytes& pixels, std::uint32_t height) {
  std::vector<base::Bytes> rows{};
  // height must not be zero and must divide the buffer evenly: 256 bytes in 8 rows make 32 each.
  const std::size_t stride = pixels.size() / height;
  for (std::uint32_t y = 0; y < height; ++y)
    rows.emplace_back(pixels.begin() + y * stride, pixels.begin() + (y + 1) * stride);
  return rows;
}

// The order matters to other tests: front() has to stay the small picture without interlacing, and
// back() the interlaced 8x8 one.
std::vector<PngFixture> PngFixtures() {
  const base::Bytes gradient = GradientRgba(8, 8);
  // How some expected pixels come about: grey1 reads the top bits 1, 0, 1 as 255, 0, 255 and
  // ignores the other five. In grey8-transparent sample 5 matches the transparent grey, so it
  // keeps its colour and gets alpha 0. rgb16 keeps the high byte of each sample, 0x12AB becoming
  // 0x12. palette4-alpha unpacks 0x01 0x20 into the indexes 0, 1, 2, and just index 0 has an alpha
  // of its own, 128.
  return {
      {.name = "rgba8",
       .colorType = PNG_COLOR_TYPE_RGBA,
       .bitDepth = 8,
       .width = 2,
       .height = 1,
       .rows = {{1, 2, 3, 4, 250, 251, 252, 0}},
       .expected = {1, 2, 3, 4, 250, 251, 252, 0}},
      {.name = "rgb8",
       .colorType = PNG_COLOR_TYPE_RGB,
       .bitDepth = 8,
       .width = 2,
       .height = 1,
       .rows = {{10, 20, 30, 40, 50, 60}},
       .expected = {10, 20, 30, 255, 40, 50, 60, 255}},
      {.name = "grey8",
       .colorType = PNG_COLOR_TYPE_GRAY,
       .bitDepth = 8,
       .width = 2,
       .height = 2,
       .rows = {{0, 77}, {128, 255}},
       .expected = {0, 0, 0, 255, 77, 77, 77, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
      {.name = "grey-alpha8",
       .colorType = PNG_COLOR_TYPE_GRAY_ALPHA,
       .bitDepth = 8,
       .width = 1,
       .height = 1,
       .rows = {{90, 7}},
       .expected = {90, 90, 90, 7}},
      {.name = "grey1",
       .colorType = PNG_COLOR_TYPE_GRAY,
       .bitDepth = 1,
       .width = 3,
       .height = 1,
       .rows = {{0b10100000}},
       .expected = {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
      {.name = "grey8-transparent",
       .colorType = PNG_COLOR_TYPE_GRAY,
       .bitDepth = 8,
       .width = 2,
       .height = 1,
       .rows = {{5, 6}},
       .transparent = png_color_16{0, 0, 0, 0, 5},
       .expected = {5, 5, 5, 0, 6, 6, 6, 255}},
      {.name = "rgb16",
       .colorType = PNG_COLOR_TYPE_RGB,
       .bitDepth = 16,
       .width = 1,
       .height = 1,
       .rows = {{0x12, 0xAB, 0x34, 0xCD, 0xFF, 0x01}},
       .expected = {0x12, 0x34, 0xFF, 255}},
      {.name = "palette4-alpha",
       .colorType = PNG_COLOR_TYPE_PALETTE,
       .bitDepth = 4,
       .width = 3,
       .height = 1,
       .rows = {{0x01, 0x20}},
       .palette = {{9, 8, 7}, {100, 110, 120}, {200, 0, 50}},
       .paletteAlpha = {128},
       .expected = {9, 8, 7, 128, 100, 110, 120, 255, 200, 0, 50, 255}},
      {.name = "rgba8-interlaced",
       .colorType = PNG_COLOR_TYPE_RGBA,
       .bitDepth = 8,
       .width = 8,
       .height = 8,
       .rows = RowsOf(gradient, 8),
       .interlaced = true,
       .expected = gradient},
  };
}

TEST(ImageTest, PngOfEveryColourTypeDecodesToRgba) {
  for (const PngFixture& f : PngFixtures()) {
    const base::Result<Image> image = DecodeImage(WritePng(f));
    ASSERT_TRUE(image.Ok()) << f.name << ": " << image.Error();
    EXPECT_EQ(image->width, f.width) << f.name;
    EXPECT_EQ(image->height, f.height) << f.name;
    EXPECT_EQ(image->pixels, f.expected) << f.name;
  }
}

TEST(ImageTest, EncodedPngDecodesToTheSamePixels) {
  Image original;
  original.width = 5;
  original.height = 3;
  original.pixels = GradientRgba(5, 3);
  const base::Result<base::Bytes> encoded = EncodePng(original);
  ASSERT_TRUE(encoded.Ok()) << encoded.Error();
  const base::Result<Image> decoded = DecodeImage(*encoded);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  EXPECT_EQ(decoded->width, 5u);
  EXPECT_EQ(decoded->height, 3u);
  EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageTest, EncodingRefusesInconsistentImages) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
    std::size_t bytes;
  };
  // 2x2 needs 16 bytes and gets 15. The other two have the byte count that fits their size, so
  // they must be refused for the zero side and for the side beyond the limit.
  for (const Case& c :
       std::vector<Case>{{2, 2, 15}, {0, 1, 0}, {kMaxImageSide + 1, 1, (kMaxImageSide + 1) * 4}}) {
    Image image;
    image.width = c.width;
    image.height = c.height;
    image.pixels.resize(c.bytes);
    EXPECT_FALSE(EncodePng(image).Ok()) << c.width << "x" << c.height;
  }
}

TEST(ImageTest, JpegDecodesToRgbaCloseToTheSource) {
  struct Case {
    std::string name;
    int components;
    bool progressive;
  };
  const std::vector<Case> cases = {{"rgb", 3, false}, {"rgb-progressive", 3, true}, {"grey", 1, false}};
  for (const Case& c : cases) {
    // A single flat colour, because JPEG loses detail between neighbouring pixels and a gradient
    // would not come back this closely.
    const base::Bytes sample = c.components == 3 ? base::Bytes{200, 100, 50} : base::Bytes{140};
    const base::Result<Image> image =
        DecodeImage(WriteJpeg(16, 8, c.components, Repeat(sample, 16 * 8), c.progressive));
    ASSERT_TRUE(image.Ok()) << c.name << ": " << image.Error();
    EXPECT_EQ(image->width, 16u);
    EXPECT_EQ(image->height, 8u);
    ASSERT_EQ(image->pixels.size(), 16u * 8 * 4);
    for (std::size_t i = 0; i < image->pixels.size(); i += 4) {
      for (int channel = 0; channel < 3; ++channel) {
        // A grey sample has to appear in all three colour channels.
        const int expected = sample[c.components == 3 ? channel : 0];
        // Even at quality 100, colour conversion and rounding can shift a value slightly.
        EXPECT_NEAR(image->pixels[i + channel], expected, 3) << c.name << " byte " << i + channel;
      }
      EXPECT_EQ(image->pixels[i + 3], 255) << c.name;
    }
  }
}

TEST(ImageTest, EveryTruncationIsAnError) {
  // GradientRgba(16, 6) is used as plain bytes here: 16 * 6 * 4 = 384, just what 16 * 8 RGB pixels
  // need.
  const std::vector<std::pair<std::string, base::Bytes>> files = {
      {"png", WritePng(PngFixtures().back())},
      {"jpeg", WriteJpeg(16, 8, 3, GradientRgba(16, 6), false)},
  };
  for (const auto& [name, file] : files) {
    // The whole file must decode, so that the failures below come from the cut alone.
    ASSERT_TRUE(DecodeImage(file).Ok()) << name;
    // Runs from the empty file to the one that lacks just its last byte. Even that one counts as
    // an error, although the picture data before it is complete.
    for (std::size_t length = 0; length < file.size(); ++length) {
      EXPECT_FALSE(DecodeImage(base::ByteView(file).first(length)).Ok()) << name << " cut to " << length;
    }
  }
}

// Damage anywhere must give either an error or a picture of the declared size, never a crash.
TEST(ImageTest, DamagedBytesNeverCrash) {
  const std::vector<base::Bytes> files = {WritePng(PngFixtures().back()),
                                          WriteJpeg(16, 8, 3, GradientRgba(16, 6), true)};
  for (const base::Bytes& file : files) {
    for (std::size_t at = 0; at < file.size(); ++at) {
      base::Bytes damaged = file;
      // Inverts all bits of one byte, in a fresh copy each time.
      damaged[at] ^= 0xFF;
      const base::Result<Image> image = DecodeImage(damaged);
      // Success is allowed, since JPEG has no checksum that would reveal a changed sample. The
      // product is taken in std::size_t, so a damaged size cannot wrap it in 32 bits.
      if (image.Ok()) {
        EXPECT_EQ(image->pixels.size(), std::size_t{image->width} * image->height * 4);
      }
    }
  }
}

// The pattern has to be present: a miss is recorded as a test failure and returns bytes.size().
// The cast in the comparison matters for bytes such as 0xFF, which are negative where char is
// signed.
std::size_t Find(const base::Bytes& bytes, std::string_view what) {
  const auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end(),
                              [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
  EXPECT_NE(at, bytes.end()) << what;
  return at - bytes.begin();
}

TEST(ImageTest, PngWithCorruptDataIsAnError) {
  base::Bytes file = WritePng(PngFixtures().back());
  // Four bytes of chunk type and six of data are skipped, so the change lies behind the two-byte
  // zlib header, inside the compressed data. The chunk's CRC is left as it was.
  file[Find(file, "IDAT") + 10] ^= 0x55;
  const base::Result<Image> image = DecodeImage(file);
  ASSERT_FALSE(image.Ok());
  EXPECT_NE(image.Error().find("PNG: IDAT: "), std::string::npos) << image.Error();
}

// Overwrites bytes that must already exist, highest first: 10000 (0x2710) in width 2 becomes 27
// 10. Bits beyond the width are dropped.
void PutBigEndian(base::Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
}

// A header that claims a huge picture is refused before anything is allocated for it: libpng stops a side
// beyond the limit itself, the decoders stop the rest.
TEST(ImageTest, OversizedHeadersAreRefused) {
  struct Case {
    std::uint32_t width;
    std::uint32_t height;
    std::string pngError;
  };
  // The last case is about the area: 100 million pixels would take 400 million bytes as RGBA.
  const std::vector<Case> cases = {
      {kMaxImageSide + 1, 1, "Invalid IHDR data"},
      {1, kMaxImageSide + 1, "Invalid IHDR data"},
      {10000, 10000, "beyond the size limits"},
  };
  const base::Bytes png = WritePng(PngFixtures().front());
  // Not progressive, because the search below looks for FF C0, the frame marker of a baseline
  // JPEG.
  const base::Bytes jpeg = WriteJpeg(16, 8, 1, Repeat({9}, 16 * 8), false);
  for (const Case& c : cases) {
    base::Bytes bigPng = png;
    // IHDR's width and height follow the signature, chunk length and type; its CRC covers type and data.
    PutBigEndian(bigPng, 16, c.width, 4);
    PutBigEndian(bigPng, 20, c.height, 4);
    // Covers 4 bytes of type and 13 of data from offset 12, which puts the CRC at 29. Without a
    // new one the file would fail on its checksum and never reach the size check.
    PutBigEndian(bigPng, 29, static_cast<std::uint32_t>(crc32(0, bigPng.data() + 12, 17)), 4);
    const base::Result<Image> fromPng = DecodeImage(bigPng);
    ASSERT_FALSE(fromPng.Ok()) << c.width << "x" << c.height;
    EXPECT_NE(fromPng.Error().find(c.pngError), std::string::npos) << fromPng.Error();

    base::Bytes bigJpeg = jpeg;
    const std::size_t frame = Find(bigJpeg, "\xFF\xC0");
    // After the marker come two bytes of length and one of precision, so height sits at 5 and
    // width at 7. Both fields are two bytes wide, so a tested side must not exceed 65535.
    PutBigEndian(bigJpeg, frame + 5, c.height, 2);
    PutBigEndian(bigJpeg, frame + 7, c.width, 2);
    const base::Result<Image> fromJpeg = DecodeImage(bigJpeg);
    ASSERT_FALSE(fromJpeg.Ok()) << c.width << "x" << c.height;
    EXPECT_NE(fromJpeg.Error().find("beyond the size limits"), std::string::npos) << fromJpeg.Error();
  }
}

// A 1x1 RGBA PNG with one more chunk before its image data.
base::Bytes PngWithChunk(std::string_view type, std::string_view data) {
  // Builds length, type, data and CRC. The length counts the data alone, while the CRC covers type
  // and data.
  const auto chunk = [](std::string_view chunkType, std::string_view chunkData) {
    base::Bytes bytes(4);
    PutBigEndian(bytes, 0, static_cast<std::uint32_t>(chunkData.size()), 4);
    const std::string body = std::string(chunkType) + std::string(chunkData);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.resize(bytes.size() + 4);
    const auto* typed = reinterpret_cast<const Bytef*>(body.data());
    PutBigEndian(bytes, bytes.size() - 4,
                 static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(body.size()))), 4);
    return bytes;
  };
  // Width 1, height 1, depth 8, colour type 6 (RGBA), then three zero bytes. The explicit length
  // is needed because the text contains zero bytes.
  const std::string header("\0\0\0\1\0\0\0\1\x08\x06\0\0\0", 13);
  // One filter byte, 0 for none, and an opaque red pixel.
  const std::string row("\0\xFF\0\0\xFF", 5);
  // compressBound gives the worst case; compress then stores the real length in size, and the
  // buffer is trimmed to it.
  uLongf size = compressBound(row.size());
  std::string pixels(size, '\0');
  compress(reinterpret_cast<Bytef*>(pixels.data()), &size, reinterpret_cast<const Bytef*>(row.data()),
           row.size());
  pixels.resize(size);
  base::Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const base::Bytes& part :
       {chunk("IHDR", header), chunk(type, data), chunk("IDAT", pixels), chunk("IEND", "")}) {
    png.insert(png.end(), part.begin(), part.end());
  }
  return png;
}

// libpng only warns about these by default, and decodes the picture.
TEST(ImageTest, PngWithABenignErrorIsRefused) {
  // A harmless text chunk must pass. This shows that the hand-built file is sound, so the refusals
  // below are due to the added chunk.
  EXPECT_TRUE(DecodeImage(PngWithChunk("tEXt", std::string("key\0value", 9))).Ok());
  struct Case {
    const char* name;
    base::Bytes png;
  };
  // In the first, "key", a zero byte and compression method 0 are followed by bytes that are no
  // zlib stream. In the second, PNG forbids a tRNS chunk for a colour type that already has alpha.
  const std::vector<Case> cases = {
      {"zTXt that does not inflate", PngWithChunk("zTXt", std::string("key\0\0garbage", 12))},
      {"tRNS beside an alpha channel", PngWithChunk("tRNS", std::string("\0\1", 2))},
  };
  for (const Case& c : cases) {
    const base::Result<Image> image = DecodeImage(c.png);
    EXPECT_FALSE(image.Ok()) << c.name;
  }
}

TEST(ImageTest, UnknownBytesAreNotAnImage) {
  // The last two are beginnings of real signatures: four of PNG's eight bytes, and the JPEG start
  // marker with nothing after it. Both must be reported as unknown and not as damaged files of
  // that format.
  const std::vector<base::Bytes> inputs = {
      {}, base::ToBytes("GIF89a\x01\x00\x01\x00"), {0x89, 'P', 'N', 'G'}, {0xFF, 0xD8}};
  for (const base::Bytes& input : inputs) {
    const base::Result<Image> image = DecodeImage(input);
    ASSERT_FALSE(image.Ok());
    EXPECT_NE(image.Error().find("neither a PNG nor a JPEG"), std::string::npos) << image.Error();
  }
}

}  // namespace
}  // namespace platform
