/*
 * Checks links written as markup in a label: how they are parsed into an id and a character range,
 * and how a screen point is matched to one of them through the generated glyph quads. A plain Text
 * serves as the contrast, since it draws the same tags as characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vector2;

// A 400 × 40 label centred on (200, 100) of an overlay canvas.
class RichTextLabelTest : public keel::test::EngineTest {
 protected:
  // The canvas has no camera, so a screen point is the label's local point plus (200, 100).
  engine::RichTextLabel& Label(const std::string& text) {
    engine::Node& canvas = world().CreateRectNode("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Node& node = world().CreateRectNode("label", &canvas);
    auto* label = node.AddComponent<engine::RichTextLabel>();
    node.GetRect()->SetSizeDelta({400, 40});
    node.GetTransform().SetPosition({200, 100, 0});
    label->SetFontSize(20);
    label->SetText(text);
    return *label;
  }
};

// Indices count characters of the source string, tags included: "Go " takes 3 and the opening tag
// 13, which gives 16. The quotes around an id are optional.
TEST_F(RichTextLabelTest, LinksAreMarkupWithTheirIdsAndCharacters) {
  engine::RichTextLabel& label = Label(R"(Go <link="shop">Shop</link> or <link=bag><b>Bag</b></link>)");
  const auto links = label.Links();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].id, "shop");
  EXPECT_EQ(links[0].firstCharacterIndex, 16);  // "Shop", after its tag
  EXPECT_EQ(links[0].characterCount, 4);
  EXPECT_EQ(links[1].id, "bag");
  EXPECT_EQ(links[1].firstCharacterIndex, 44);  // "Bag", inside its bold tags
  EXPECT_EQ(links[1].characterCount, 3);
  label.SetRichText(false);
  EXPECT_TRUE(label.Links().empty());
}

TEST_F(RichTextLabelTest, FindIntersectingLinkNamesTheLinkUnderThePoint) {
  engine::RichTextLabel& label = Label(R"(<link="a">AAAA</link>   <link="b">BBBB</link>)");
  // Generates the text, which fills the vertices read below.
  label.Mesh();
  const auto& vertices = label.CachedTextGenerator().Vertices();
  // Each source character owns four vertices, tag characters included, so a source index times 4
  // finds its quad. Vertices 0 and 2 are opposite corners, and their mean is the centre.
  auto centreOf = [&](int character) {
    const engine::Vector3 topLeft = vertices[static_cast<std::size_t>(character) * 4].position;
    const engine::Vector3 bottomRight = vertices[static_cast<std::size_t>(character) * 4 + 2].position;
    return Vector2{200 + (topLeft.x + bottomRight.x) / 2, 100 + (topLeft.y + bottomRight.y) / 2};
  };
  EXPECT_EQ(label.FindIntersectingLink(centreOf(10), nullptr), 0);  // the first "A"
  EXPECT_EQ(label.FindIntersectingLink(centreOf(35), nullptr), 1);  // a "B"
  // This point is within the label's 0 to 400 width but on no link; the next one is far above the
  // label.
  EXPECT_EQ(label.FindIntersectingLink({395, 100}, nullptr), -1);
  EXPECT_EQ(label.FindIntersectingLink({200, 300}, nullptr), -1);
}

TEST_F(RichTextLabelTest, APlainTextShowsLinkTagsAsText) {
  engine::Node& node = world().CreateRectNode("plain");
  auto* text = node.AddComponent<engine::Text>();
  node.GetRect()->SetSizeDelta({400, 40});
  text->SetText(R"(<link="a">A</link>)");
  text->Mesh();
  const auto& vertices = text->CachedTextGenerator().Vertices();
  ASSERT_GE(vertices.size(), 4u);
  // The first two corners of a quad differ in x only if it has width.
  EXPECT_NE(vertices[0].position.x, vertices[1].position.x) << "the '<' draws";
}

}  // namespace
