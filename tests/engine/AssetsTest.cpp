/*
 * Pins down the rules of textures and sprites: pixel layout, bounds, size limits, mipmap counts,
 * and what handles read after an asset is destroyed. Most texture tests fill pixels with values
 * derived from their coordinates and read them back. Refused operations must report failure, log
 * an error and leave the existing data as it was. Parameterized suites hold the edge cases for
 * pixel positions and sprite rects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

using engine::Color32;
using engine::Texture;

// A pixel that names its own place, so a swapped axis or row order shows.
Color32 PixelAt(int x, int y) {
  // PixelAt(2, 1) is {2, 1, 7, 3} and PixelAt(1, 2) is {1, 2, 7, 3}, so swapped axes compare
  // unequal.
  return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7,
                 static_cast<std::uint8_t>(x + y)};
}

class TextureTest : public EngineTest {};

TEST_F(TextureTest, SetPixelsReadBackAtTheirPlace) {
  auto texture = Texture::Create(3, 2);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetPixel(2, 1), (Color32{0, 0, 0, 0})) << "a new texture is transparent black";
  // All pixels are written before any is read, so two positions that shared one slot would show up
  // as an overwritten value.
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) ASSERT_TRUE(texture->SetPixel(x, y, PixelAt(x, y)));
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(texture->GetPixel(x, y), PixelAt(x, y)) << x << "," << y;
  }
  // The index is y * width + x, so (0, 1) in a texture 3 wide is 1 * 3 + 0 = 3.
  EXPECT_EQ(texture->Pixels()[3], PixelAt(0, 1)) << "rows follow each other from the bottom row up";
}

TEST_F(TextureTest, LoadRGBATakesRowsBottomFirstAndReplacesTheSize) {
  // Unequal sides make a swap of width and height visible, and the 8x8 start shows that the size
  // is replaced.
  const int w = 2, h = 3;
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color32 c = PixelAt(x, y);
      bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    }
  }
  auto texture = Texture::Create(8, 8);
  ASSERT_TRUE(texture->LoadRGBA(w, h, bytes));
  EXPECT_EQ(texture->Width(), w);
  EXPECT_EQ(texture->Height(), h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(texture->GetPixel(x, y), PixelAt(x, y)) << x << "," << y;
  }
}

TEST_F(TextureTest, LoadRGBAWithTheWrongByteCountChangesNothing) {
  auto texture = Texture::Create(2, 2);
  texture->SetPixel(1, 1, PixelAt(1, 1));
  // 2x2 pixels of 4 bytes need 16, so 15 and 17 miss by one on either side.
  for (size_t count : {size_t{0}, size_t{15}, size_t{17}}) {
    const std::vector<std::uint8_t> bytes(count, 0xff);
    EXPECT_FALSE(texture->LoadRGBA(2, 2, bytes)) << count;
  }
  EXPECT_EQ(texture->GetPixel(1, 1), PixelAt(1, 1));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "LoadRGBA of 2x2 needs 16 bytes, got 15"));
}

struct PixelCase {
  const char* name;
  int x, y;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as PixelCase.
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

class TexturePixelBoundsTest : public EngineTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(TexturePixelBoundsTest, OutsideReadsGiveClearAndWritesAreRefusedBothLogged) {
  auto texture = Texture::Create(4, 3);
  texture->SetName("atlas");
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, PixelAt(x, y));
  }
  // Pixels() is copied here, because a view of the texture would change along with it and hide a
  // stray write.
  const std::vector<Color32> before(texture->Pixels().begin(), texture->Pixels().end());
  EXPECT_EQ(texture->GetPixel(GetParam().x, GetParam().y), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(texture->SetPixel(GetParam().x, GetParam().y, Color32{255, 255, 255, 255}));
  EXPECT_EQ(std::vector<Color32>(texture->Pixels().begin(), texture->Pixels().end()), before);
  // One error for the read and one for the write.
  EXPECT_EQ(log().Count(base::LogLevel::Error), 2u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Texture 'atlas' (4x3): SetPixel at"));
}

// The last two rows have a flat index that lies inside the 12 pixels: (5, 1) gives 1 * 4 + 5 = 9,
// which is pixel (1, 2), and (-1, 1) gives 3, which is pixel (3, 0). Checking only the index would
// let them through, so x and y must be checked separately. The INT_MIN and INT_MAX rows would
// overflow an int index computed before the check.
INSTANTIATE_TEST_SUITE_P(Outside, TexturePixelBoundsTest,
                         ::testing::Values(PixelCase{"left", -1, 0}, PixelCase{"right", 4, 0},
                                           PixelCase{"below", 0, -1}, PixelCase{"above", 0, 3},
                                           PixelCase{"far_negative", INT_MIN, INT_MIN},
                                           PixelCase{"far_positive", INT_MAX, INT_MAX},
                                           PixelCase{"x_wraps_into_the_next_row", 5, 1},
                                           PixelCase{"x_wraps_into_the_row_below", -1, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureTest, AnEmptyTextureHasNoPixelToRead) {
  Texture texture;
  EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(texture.SetPixel(0, 0, Color32{}));
  EXPECT_EQ(ErrorCount(), 2u);
}

TEST_F(TextureTest, SizesOutOfRangeAreRefusedBeforeAllocating) {
  struct Size {
    int w, h;
  };
  // The last size has two sides that are each within kMaxSide, yet it is refused, so the total is
  // limited as well. INT_MAX by INT_MAX would overflow an int product.
  for (const Size s : {Size{0, 1}, Size{1, 0}, Size{-1, 4}, Size{Texture::kMaxSide + 1, 1},
                       Size{INT_MAX, INT_MAX}, Size{Texture::kMaxSide, Texture::kMaxSide}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    EXPECT_EQ(Texture::Create(s.w, s.h), nullptr);
    auto texture = Texture::Create(2, 2);
    EXPECT_FALSE(texture->Resize(s.w, s.h));
    EXPECT_EQ(texture->Width(), 2);
  }
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Resize refuses the size 0x1"));
  // The longest side on its own is still accepted, so the limit is inclusive.
  EXPECT_TRUE(Texture::Create(Texture::kMaxSide, 1));
}

TEST_F(TextureTest, ResizeClearsThePixelsAndApplyRaisesTheRevision) {
  auto texture = Texture::Create(2, 2);
  texture->SetPixel(0, 0, PixelAt(1, 1));
  texture->Apply();
  // The 3x1 result has three pixels, all cleared, and the revision stays at 1 until the next
  // Apply.
  ASSERT_TRUE(texture->Resize(3, 1));
  EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(texture->Pixels().size(), 3u);
  EXPECT_EQ(texture->Revision(), 1u) << "resizing is not an upload";
  texture->Apply();
  EXPECT_EQ(texture->Revision(), 2u);
}

TEST_F(TextureTest, MipmapChainReachesOneByOne) {
  // Each level halves both sides, rounding down and stopping at 1, so the longer side decides: 256
  // takes 8 halvings to reach 1, which makes 9 levels.
  EXPECT_EQ(Texture::Create(256, 64, true)->MipmapCount(), 9);
  EXPECT_EQ(Texture::Create(5, 3, true)->MipmapCount(), 3);  // 5x3, 2x1, 1x1
  EXPECT_EQ(Texture::Create(1, 1, true)->MipmapCount(), 1);
  EXPECT_EQ(Texture::Create(256, 64, false)->MipmapCount(), 1);
}

// --- sprites ----------------------------------------------------------------------------------------

struct SpriteCase {
  const char* name;
  engine::Rect rect;
  bool made;
};

void PrintTo(const SpriteCase& c, std::ostream* os) {
  *os << c.name;
}

class SpriteRectTest : public EngineTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpriteRectTest, RectMustLieInsideTheTexture) {
  auto texture = Texture::Create(64, 32);
  auto sprite = engine::Sprite::Create(texture, GetParam().rect, {0, 1}, "icon");
  ASSERT_EQ(sprite != nullptr, GetParam().made);
  if (!sprite) {
    EXPECT_TRUE(Logged(base::LogLevel::Error, "Sprite 'icon': the rect"));
    // A refused rect leaves no sprite to inspect, so the remaining checks are for accepted rects
    // only.
    return;
  }
  EXPECT_EQ(sprite->GetTexture(), texture);
  EXPECT_EQ(sprite->GetRect(), GetParam().rect);
  EXPECT_EQ(sprite->Pivot(), (engine::Vector2{0, 1}));
  EXPECT_EQ(sprite->Name(), "icon");
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A rect may touch the edges, as the whole texture does, but not cross them: 60 + 8 = 68 is past
// the width of 64, and 30 + 8 = 38 is past the height of 32. Comparisons with NaN are false, so a
// check that only looks for values out of range would accept the NaN corner.
INSTANTIATE_TEST_SUITE_P(Rects, SpriteRectTest,
                         ::testing::Values(SpriteCase{"whole_texture", {0, 0, 64, 32}, true},
                                           SpriteCase{"inner_part", {8, 4, 16, 8}, true},
                                           SpriteCase{"past_the_right_edge", {60, 0, 8, 8}, false},
                                           SpriteCase{"past_the_top_edge", {0, 30, 8, 8}, false},
                                           SpriteCase{"negative_corner", {-1, 0, 8, 8}, false},
                                           SpriteCase{"empty", {0, 0, 0, 8}, false},
                                           SpriteCase{"nan", {kNaN, 0, 8, 8}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TextureTest, ASpriteNeedsATexture) {
  EXPECT_EQ(engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {}, "lost"), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Sprite 'lost' needs a texture"));
}

// Assets are engine objects: once destroyed, every handle to them, wherever it is kept, reads as null.
TEST_F(TextureTest, DestroyedAssetsReadAsNullThroughEveryHandle) {
  auto texture = Texture::Create(8, 8);
  auto sprite = engine::Sprite::Create(texture, {0, 0, 4, 4}, {}, "icon");
  auto* image = world().CreateNode("image").AddComponent<engine::Image>();
  image->SetSprite(sprite);
  // The texture and the sprite are counted; the node and its image component are not assets.
  ASSERT_EQ(world().Assets().Count(), 2u);

  engine::DestroyAsset(*texture);
  EXPECT_TRUE(texture.WasDestroyed());
  EXPECT_EQ(sprite->GetTexture(), nullptr) << "a sprite does not keep its texture alive";
  engine::DestroyAsset(*sprite);
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_TRUE(image->GetSprite().WasDestroyed());
  // The count is read after a step, while the handles above already read as null before it.
  Step();
  EXPECT_EQ(world().Assets().Count(), 0u);
}

}  // namespace
}  // namespace keel::test
