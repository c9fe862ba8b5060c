// Compares a rendered frame with a reference PNG, with a small tolerance (glyph edges may differ by a
// few levels between FreeType builds). With KEEL_UPDATE_REFERENCES=1 the reference is written anew
// instead; look at every image written before committing it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Bytes.h"
#include "engine/render/Frame.h"
#include "platform/image/PngCodec.h"

namespace keel::test {

// A pixel differs when a channel is off by more than kChannelTolerance; a frame matches when at most
// kMaxDiffering pixels differ.
inline constexpr int kChannelTolerance = 24;
inline constexpr int kMaxDiffering = 6;

inline void ExpectMatchesReference(const platform::Image& image, const std::filesystem::path& path) {
  if (std::getenv("KEEL_UPDATE_REFERENCES")) {
    auto png = platform::EncodePng(image);
    ASSERT_TRUE(png.Ok()) << png.Error();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.Value().data()),
               static_cast<std::streamsize>(png.Value().size()));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no reference " << path;
  const base::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto reference = platform::DecodePng(bytes);
  ASSERT_TRUE(reference.Ok()) << reference.Error();
  ASSERT_EQ(reference.Value().width, image.width);
  ASSERT_EQ(reference.Value().height, image.height);
  int differing = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      if (std::abs(int{image.pixels[i + c]} - int{reference.Value().pixels[i + c]}) > kChannelTolerance) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_LE(differing, kMaxDiffering) << differing << " pixels differ from " << path;
}

inline void ExpectMatchesReference(const engine::Frame& frame, const std::filesystem::path& path) {
  ExpectMatchesReference(platform::Image{static_cast<std::uint32_t>(frame.Width()),
                                         static_cast<std::uint32_t>(frame.Height()), frame.TopDownRgba()},
                         path);
}

}  // namespace keel::test
