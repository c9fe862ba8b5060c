// Meshes of graphics: image fills and slices, mesh effects, dirty-vertices callbacks and the text's
// layout sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/assets/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using engine::Image;

// Sums half the absolute cross product of each vertex triple in the triangle stream. The absolute
// value makes the winding irrelevant, and overlapping triangles are counted once each, so an
// overlap raises the total above the rect's area. An empty stream gives 0.
float MeshArea(const engine::VertexHelper& vh) {
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  float area = 0;
  for (size_t i = 0; i + 2 < stream.size(); i += 3) {
    const auto& a = stream[i].position;
    const auto& b = stream[i + 1].position;
    const auto& c = stream[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

class GraphicMeshTest : public EngineTest {
 protected:
  // Declared before the image because members initialise in declaration order and the image is
  // added to this node. The tests count on the rect being 100 by 100 and centred, so it spans -50
  // to 50.
  engine::Node& node = world().CreateRectNode("image");
  Image* image = node.AddComponent<Image>();
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  // Expected share of the rect's area. It equals the amount in every listed case, but for radial
  // fills that holds only at suitable angles: an eighth of a turn about the centre of a square
  // covers an eighth of its area, while an arbitrary angle need not.
  float areaShare;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class ImageFillTest : public GraphicMeshTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, CoversTheFilledShareOfTheRect) {
  const FillCase& c = GetParam();
  image->SetImageType(Image::ImageType::Filled);
  image->SetFillMethod(c.method);
  image->SetFillOrigin(c.origin);
  image->SetFillAmount(c.amount);
  EXPECT_NEAR(MeshArea(image->Mesh()), 100 * 100 * c.areaShare, 1.0f);
}

// The last argument turns each case's name into a test name suffix, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFillTest,
    ::testing::Values(FillCase{"horizontal_half", Image::FillMethod::Horizontal, 0, 0.5f, 0.5f},
                      FillCase{"vertical_from_top", Image::FillMethod::Vertical, 1, 0.3f, 0.3f},
                      FillCase{"radial90_half", Image::FillMethod::Radial90, 0, 0.5f, 0.5f},
                      FillCase{"radial180_quarter_turn", Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
                      FillCase{"radial360_quarter", Image::FillMethod::Radial360, 0, 0.25f, 0.25f},
                      FillCase{"radial360_eighth", Image::FillMethod::Radial360, 2, 0.125f, 0.125f},
                      FillCase{"radial360_most", Image::FillMethod::Radial360, 1, 0.875f, 0.875f},
                      FillCase{"empty", Image::FillMethod::Radial360, 0, 0, 0},
                      FillCase{"full", Image::FillMethod::Radial90, 3, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// No origin is set, so this also pins the default one. A quarter of the 100 units from the left
// edge at -50 ends at -25; an empty mesh would leave maxX at -1000 and fail.
TEST_F(GraphicMeshTest, HorizontalFillFromTheLeftKeepsTheLeftPart) {
  image->SetImageType(Image::ImageType::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.25f);
  float maxX = -1000;
  for (const auto& v : image->Mesh().Vertices()) maxX = std::max(maxX, v.position.x);
  EXPECT_FLOAT_EQ(maxX, -25);
}

TEST_F(GraphicMeshTest, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
  auto texture = engine::Texture::Create(30, 30);
  auto sprite = engine::Sprite::Create(texture, {0, 0, 30, 30});
  sprite->SetBorder({10, 10, 10, 10});
  image->SetSprite(sprite);
  image->SetImageType(Image::ImageType::Sliced);
  const engine::VertexHelper& mesh = image->Mesh();
  // Nine patches of four vertices each. Vertex 16 opens the fifth quad, the centre one.
  ASSERT_EQ(mesh.CurrentVertCount(), 36);
  // The second column starts 10 units in; its uv starts a third into the texture.
  const engine::UIVertex middle = mesh.PopulateUIVertex(4 * 4);
  EXPECT_FLOAT_EQ(middle.position.x, -40);
  EXPECT_FLOAT_EQ(middle.uv0.x, 1.0f / 3);
  // The borders and the stretched middle must tile the rect: a gap would lower the sum and an
  // overlap would raise it.
  EXPECT_NEAR(MeshArea(mesh), 100 * 100, 0.01f);
}

class Flatten : public engine::BaseMeshEffect {
  KEEL_COMPONENT(Flatten, engine::BaseMeshEffect)

 public:
  int calls = 0;
  void ModifyMesh(engine::VertexHelper& vh) override {
    ++calls;
    // The vertex is edited as a local copy, so it has to be written back with SetUIVertex for the
    // change to reach the mesh.
    for (int i = 0; i < vh.CurrentVertCount(); ++i) {
      engine::UIVertex v = vh.PopulateUIVertex(i);
      v.position.y = 0;
      v.uv1 = {7, 7, 0, 0};
      vh.SetUIVertex(v, i);
    }
  }
};
KEEL_REGISTER_COMPONENT(Flatten, "keel.test.Flatten");

TEST_F(GraphicMeshTest, MeshEffectsRunOnRebuildOnlyAndWhileEnabled) {
  auto* effect = node.AddComponent<Flatten>();
  // Vertex 1 lies at y 50 when nothing flattens it, which is why 0 proves that the effect ran.
  EXPECT_EQ(image->Mesh().PopulateUIVertex(1).position.y, 0);
  EXPECT_EQ(image->Mesh().PopulateUIVertex(1).uv1.x, 7);
  image->Mesh();
  // Three Mesh calls have been made by now, but only the first had to build.
  EXPECT_EQ(effect->calls, 1);
  image->SetColor(engine::Color::Red());
  image->Mesh();
  EXPECT_EQ(effect->calls, 2);
  // Switching the effect off must itself cause a rebuild, or the flattened vertices would still be
  // returned.
  effect->SetEnabled(false);
  EXPECT_EQ(image->Mesh().PopulateUIVertex(1).position.y, 50);
  node.GetRect()->SetSizeDelta({10, 10});
  EXPECT_EQ(image->Mesh().PopulateUIVertex(1).position.y, 5);
}

TEST_F(GraphicMeshTest, DirtyVerticesCallbacksRunAtOnceUntilUnregistered) {
  engine::Node& textNode = world().CreateRectNode("text");
  auto* text = textNode.AddComponent<engine::Text>();
  int calls = 0;
  // Like a text cleaner: the callback edits the text, which calls it once more.
  const int id = text->RegisterDirtyVerticesCallback([&] {
    ++calls;
    // The comparison ends the recursion: "a b" triggers the first call, whose SetText triggers a
    // second one that finds "a_b" and stops.
    if (text->GetText() == "a b") text->SetText("a_b");
  });
  text->SetText("a b");
  EXPECT_EQ(text->GetText(), "a_b");
  EXPECT_EQ(calls, 2);
  // Setting the text it already has does not mark the vertices dirty, so the count stays.
  text->SetText("a_b");
  EXPECT_EQ(calls, 2);
  text->UnregisterDirtyVerticesCallback(id);
  text->SetText("c");
  EXPECT_EQ(calls, 2);
}

TEST_F(GraphicMeshTest, TextPreferredSizesComeFromItsGenerator) {
  engine::Node& textNode = world().CreateRectNode("text");
  auto* text = textNode.AddComponent<engine::Text>();
  text->SetFontSize(20);
  text->SetText("你好世界");
  // Four glyphs, each advancing by the font size of 20.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 80);
  // A width of 50 holds two glyphs of 20 but not a third, so the text wraps to two lines. Each
  // adds 2401 * 20 / 2048, about 23.45, for a height near 46.89.
  textNode.GetRect()->SetSizeDelta({50, 10});
  EXPECT_NEAR(text->PreferredHeight(), 2 * (1918 + 483) * 20.0f / 2048, 1e-3f);
  // Four characters: 16 vertices, glyphs sampling the font's atlas.
  EXPECT_EQ(text->Mesh().CurrentVertCount(), 16);
  EXPECT_EQ(text->MainTexture(), &engine::FontLibrary::Default()->Atlas());
}

}  // namespace
}  // namespace keel::test
