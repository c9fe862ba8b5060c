/*
 * Checks how an Outline component changes the mesh of an Image on the same node: four tinted
 * copies go in ahead of the original geometry, and disabling the component takes them out again.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

namespace keel::test {
namespace {

using OutlineTest = EngineTest;

TEST_F(OutlineTest, FourShiftedCopiesInTheEffectColourDrawnFirst) {
  engine::Node& node = world().CreateRectNode("box");
  node.GetRect()->SetSizeDelta({10, 10});
  auto* image = node.AddComponent<engine::Image>();
  image->SetColor({1, 1, 1, 0.5f});
  const std::size_t plain = image->Mesh().Indices().size();
  auto* outline = node.AddComponent<engine::Outline>();
  outline->SetEffectColor({1, 0, 0, 1});
  outline->SetEffectDistance({2, 3});
  const engine::VertexHelper& mesh = image->Mesh();
  ASSERT_EQ(mesh.Indices().size(), plain * 5);
  const engine::UIVertex first = mesh.PopulateUIVertex(mesh.Indices()[0]);
  const engine::UIVertex last = mesh.PopulateUIVertex(mesh.Indices().back());
  // Red comes from the effect colour, and 0.5 times 1 gives an alpha of 127.5, stored as 128. The
  // last index belongs to the image itself, which keeps its own colour and is drawn over the
  // copies.
  EXPECT_EQ(first.color, (engine::Color32{255, 0, 0, 128}));  // graphic alpha times effect alpha
  EXPECT_EQ(last.color, (engine::Color32{255, 255, 255, 128}));
  outline->SetEnabled(false);
  EXPECT_EQ(image->Mesh().Indices().size(), plain);
}

}  // namespace
}  // namespace keel::test
