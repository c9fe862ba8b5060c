/*
 * Pins down the conversions between the float Color and the byte Color32, plus blending and the
 * parsing of HTML colours. Parsed colours are compared with a Color built from the expected bytes,
 * and the round-trip test shows that going through floats loses no byte.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, DefaultsAreOpaqueBlackInBothForms) {
  EXPECT_EQ(Color{}, Color::Black());
  EXPECT_EQ(Color(Color32{}), Color::Black());
  EXPECT_EQ(Color32(Color{}), (Color32{0, 0, 0, 255}));
}

TEST(ColorTest, ToColor32ClampsAndRoundsToNearest) {
  struct Case {
    float channel;
    std::uint8_t byte;
  };
  // A channel is scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 0.498 gives 126.99 and so
  // 127. Values outside 0 to 1 end at the nearer limit, and NaN must become 0, since casting it to
  // an integer is undefined.
  const std::vector<Case> cases = {
      {0, 0},
      {1, 255},
      {0.5f, 128},
      {0.498f, 127},
      {1.0f / 255 * 0.49f, 0},
      {1.0f / 255 * 0.51f, 1},
      {-0.2f, 0},
      {1.7f, 255},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    const Color32 packed = Color{c.channel, c.channel, c.channel, c.channel};
    EXPECT_EQ(packed, (Color32{c.byte, c.byte, c.byte, c.byte})) << "channel " << c.channel;
  }
}

TEST(ColorTest, EveryByteSurvivesARoundTrip) {
  for (int value = 0; value <= 255; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    // Green runs the other way and never equals the other channels, as no whole value equals 255 -
    // value, so a swap with green shows up.
    const Color32 original{byte, static_cast<std::uint8_t>(255 - value), byte, byte};
    EXPECT_EQ(Color32(Color(original)), original);
  }
}

TEST(ColorTest, LerpBlendsEveryChannelIncludingAlpha) {
  EXPECT_TRUE(ApproxEqual(Color::Lerp(Color::Clear(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), -1), Color::Red());
  EXPECT_EQ(Color::Lerp(Color::Red(), Color::Blue(), 2), Color::Blue());
}

TEST(ColorTest, ParsesHtmlColorTexts) {
  struct Case {
    std::string text;
    std::optional<Color32> color;
  };
  // Valid texts have '#' and exactly six or eight hex digits, six meaning alpha 255. "#FF80 0" and
  // "#-F8000" have a valid length, so only a check of each digit rejects them.
  const std::vector<Case> cases = {
      {"#FF8000", Color32{255, 128, 0, 255}},
      {"#ff8000", Color32{255, 128, 0, 255}},
      {"#12aBcD", Color32{0x12, 0xab, 0xcd, 255}},
      {"#11223344", Color32{0x11, 0x22, 0x33, 0x44}},
      {"#00000000", Color32{0, 0, 0, 0}},
      {"", std::nullopt},
      {"#", std::nullopt},
      {"FF8000", std::nullopt},
      {"#FF800", std::nullopt},
      {"#FF80000", std::nullopt},
      {"#FF8000FF00", std::nullopt},
      {"#GG8000", std::nullopt},
      {"#FF80 0", std::nullopt},
      {" #FF8000", std::nullopt},
      {"#FF8000 ", std::nullopt},
      {"#-F8000", std::nullopt},
      {"red", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Color> parsed = TryParseHtmlColor(c.text);
    // Has to stop the test on a mismatch, because the comparison below dereferences c.color
    // whenever parsing succeeded.
    ASSERT_EQ(parsed.has_value(), c.color.has_value()) << '"' << c.text << '"';
    if (parsed) {
      EXPECT_EQ(*parsed, Color(*c.color)) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine
