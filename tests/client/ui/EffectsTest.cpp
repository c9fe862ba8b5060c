/*
 * Checks four kinds of UI component against a live test world: a vertical colour gradient and a
 * mirror that rewrite an image's vertices, a component that fills a list with numbered copies of a
 * template, and one that loads template copies over several frames. The mesh tests read the
 * vertices back from the image, or pass a hand-made vertex list straight to the gradient. The
 * copying tests build their nodes under an inactive parent, fill in the component's fields and
 * then activate it, because the components act on those fields when they wake or start. Callbacks
 * record what was built, and frames are stepped by hand.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "ClientStatics.h"
#include "client/ui/CloneCom.h"
#include "client/ui/DelayInst.h"
#include "client/ui/ExcludeActiveGO.h"
#include "client/ui/Gradient.h"
#include "client/ui/UIFlip.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Image.h"

namespace keel::test {
namespace {

using EffectsTest = ClientTest;

// An image of 100 x 40 with its pivot at `pivot`: its quad spans the rect in the rect's own space.
engine::Image& MakeImage(engine::World& world, engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::Node& node = world.CreateRectNode("picture");
  node.GetRect()->SetSizeDelta({100, 40});
  node.GetRect()->SetPivot(pivot);
  return *node.AddComponent<engine::Image>();
}

TEST_F(EffectsTest, GradientRunsFromTheBottomColourAtTheLowestVertexToTheTopColourAtTheHighest) {
  engine::Image& image = MakeImage(world());
  auto* gradient = image.GetNode().AddComponent<Gradient>();
  gradient->topColor = {255, 0, 0, 255};
  gradient->bottomColor = {0, 0, 255, 255};
  // The colours are plain fields, so writing them cannot announce a change; the mesh has to be
  // marked dirty before it is read.
  image.SetVerticesDirty();
  const engine::VertexHelper& mesh = image.Mesh();
  ASSERT_GT(mesh.CurrentVertCount(), 0);
  for (const engine::UIVertex& vertex : mesh.Vertices()) {
    // With the centred pivot the 40 high rect runs from y -20 to 20, so the sign of y tells the
    // top edge from the bottom one.
    const engine::Color32 expected =
        vertex.position.y > 0 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255};
    EXPECT_EQ(vertex.color, expected) << "at y " << vertex.position.y;
  }
}

TEST_F(EffectsTest, GradientInterpolatesByHeightAndTruncatesEachChannel) {
  Gradient& gradient = *world().CreateRectNode("g").AddComponent<Gradient>();
  gradient.topColor = {255, 255, 255, 255};
  gradient.bottomColor = {0, 0, 0, 255};
  std::vector<engine::UIVertex> list(3);
  list[0].position.y = 0;
  list[1].position.y = 10;
  list[2].position.y = 3;
  // The heights run from 0 to 10, which puts the vertex at 3 at the fraction 0.3. The middle
  // height stands last in the list on purpose: taking the first and last vertices as the ends
  // would give it the full top colour.
  gradient.ApplyGradient(list, 0, 3);
  EXPECT_EQ(list[2].color, (engine::Color32{76, 76, 76, 255})) << "255 x 0.3 = 76.5, truncated";
}

TEST_F(EffectsTest, GradientOnAFlatMeshUsesTheBottomColour) {
  Gradient& gradient = *world().CreateRectNode("g").AddComponent<Gradient>();
  gradient.topColor = {255, 0, 0, 255};
  gradient.bottomColor = {0, 255, 0, 128};
  std::vector<engine::UIVertex> list(4);
  // Equal heights leave a range of zero, so no fraction can be formed by dividing by it. The
  // expected alpha of 128 shows that alpha comes from the bottom colour too.
  for (engine::UIVertex& vertex : list) vertex.position.y = 7;
  gradient.ApplyGradient(list, 0, 4);
  for (const engine::UIVertex& vertex : list) EXPECT_EQ(vertex.color, (engine::Color32{0, 255, 0, 128}));
  std::vector<engine::UIVertex> none;
  // An empty range has no lowest or highest vertex; the call just has to return.
  gradient.ApplyGradient(none, 0, 0);
}

// One mirror setup. For example, the pivot (0, 0.5) makes the 100 x 40 rect run from x 0 to 100,
// and a horizontal flip about its centre at x 50 takes the corner (0, -20) to (100, -20). A flip
// about the pivot would send it to (0, -20) instead and the far edge to -100.
struct FlipCase {
  const char* name;
  engine::Vector2 pivot;
  bool horizontal;
  bool vertical;
  // Where the rect's corner at local (xMin, yMin) lands.
  engine::Vector2 corner;
};

// googletest finds this overload through the argument's namespace and prints the case by name
// instead of dumping its bytes.
void PrintTo(const FlipCase& c, std::ostream* os) {
  *os << c.name;
}

class UIFlipTest : public ClientTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(UIFlipTest, MirrorsTheMeshAboutTheRectsCentre) {
  const FlipCase& c = GetParam();
  engine::Image& image = MakeImage(world(), c.pivot);
  const engine::Rect rect = image.GetNode().GetRect()->LocalRect();
  auto* flip = image.GetNode().AddComponent<UIFlip>();
  flip->SetHorizontal(c.horizontal);
  flip->SetVertical(c.vertical);
  bool found = false;
  for (const engine::UIVertex& vertex : image.Mesh().Vertices()) {
    // The vertex order is left open: whichever vertex lies within 0.001 of the expected corner
    // will do.
    if (std::abs(vertex.position.x - c.corner.x) < 1e-3f &&
        std::abs(vertex.position.y - c.corner.y) < 1e-3f) {
      found = true;
    }
  }
  EXPECT_TRUE(found) << "the corner (" << rect.x << ", " << rect.y << ") should land at (" << c.corner.x
                     << ", " << c.corner.y << ")";
  for (const engine::UIVertex& vertex : image.Mesh().Vertices()) {
    EXPECT_GE(vertex.position.x, rect.XMin() - 1e-3f) << "still inside the rect";
    EXPECT_LE(vertex.position.x, rect.XMax() + 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Pivots, UIFlipTest,
                         ::testing::Values(FlipCase{"CentreHorizontal", {0.5f, 0.5f}, true, false, {50, -20}},
                                           FlipCase{"LeftEdgeHorizontal", {0, 0.5f}, true, false, {100, -20}},
                                           FlipCase{"BottomVertical", {0.5f, 0}, false, true, {-50, 40}},
                                           FlipCase{"Both", {0.5f, 0.5f}, true, true, {50, 20}}),
                         PrintedCaseName());

class CloneComTest : public ClientTest {
 protected:
  CloneComTest() {
    engine::Node& host = world().CreateNode("row");
    // The component hides its template on waking, so the host stays inactive until parent,
    // template_ and fun are set. The template sits under the host rather than the list, which
    // keeps it out of the list's child count.
    host.SetActive(false);
    clone = host.AddComponent<CloneCom>();
    list = &world().CreateNode("list", &host);
    clone->parent = &list->GetTransform();
    clone->template_ = &world().CreateNode("item", &host);
    clone->fun = [this](int number, engine::Transform* item) {
      calls.emplace_back(number, item->GetNode().Name());
    };
    host.SetActive(true);
  }
  CloneCom* clone = nullptr;
  engine::Node* list = nullptr;
  std::vector<std::pair<int, std::string>> calls;
};

TEST_F(CloneComTest, CloneReusesItsNumberedItemsAndHidesTheRest) {
  EXPECT_FALSE(clone->template_->ActiveSelf()) << "the template is hidden when the component wakes";
  engine::Node& word = world().CreateNode("title", list);
  clone->Clone(5);
  // Five numbered copies and the child "title" make six.
  ASSERT_EQ(list->ChildCount(), 6u);
  // Drops the five calls of the first Clone so that the next comparison sees the second one alone.
  calls.clear();
  engine::Node* third = list->Find("3");
  clone->Clone(3);
  EXPECT_EQ(calls, (std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "2"}, {3, "3"}}));
  EXPECT_EQ(list->Find("3"), third) << "reused, not copied again";
  EXPECT_EQ(list->ChildCount(), 6u);
  EXPECT_TRUE(list->Find("3")->ActiveSelf());
  EXPECT_FALSE(list->Find("4")->ActiveSelf());
  EXPECT_FALSE(list->Find("5")->ActiveSelf());
  EXPECT_TRUE(word.ActiveSelf()) << "a child named with a word is never hidden";

  clone->Clone(0);
  EXPECT_FALSE(list->Find("1")->ActiveSelf());
  EXPECT_EQ(clone->total, 0);
}

TEST_F(CloneComTest, UpdateDataCallsBackWithoutTouchingActivation) {
  int seenId = 0;
  clone->id = 9;
  // This callback is given the component's id ahead of the item's number, while fun gets the
  // number alone.
  clone->funid = [&](int id, int, engine::Transform*) { seenId = id; };
  clone->autoshow = false;
  clone->Clone(2);
  EXPECT_FALSE(list->Find("1")->ActiveSelf()) << "without autoshow the items stay hidden";
  calls.clear();
  // Takes no count of its own: the two calls come from the total left by Clone(2).
  clone->UpdateData();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(seenId, 9);
  EXPECT_FALSE(list->Find("2")->ActiveSelf());
}

TEST_F(EffectsTest, DelayInstBuildsOneEntryPerFrameAndTakesTheAnchorsPlace) {
  engine::Node& screen = world().CreateNode("screen");
  // Kept inactive so that loadList is complete before loading starts.
  screen.SetActive(false);
  auto* delay = screen.AddComponent<DelayInst>();
  auto* status = screen.AddComponent<ExcludeActiveGO>();
  engine::Node& tmpl = world().CreateNode("heavy");
  std::vector<engine::Node*> anchors;
  for (int i = 0; i < 3; ++i) {
    engine::Node& anchor = world().CreateNode("slot" + std::to_string(i), &screen);
    anchor.GetTransform().SetPosition({10.0f * static_cast<float>(i), 5, 0});
    anchors.push_back(&anchor);
    // The last value selects replacement: slots 0 and 1 give way to their copies, while slot 2
    // stays and receives its copy as a child.
    delay->loadList.push_back({&tmpl, &anchor.GetTransform(), i != 2});
  }
  anchors[1]->SetActive(false);
  status->statusList.push_back({"open", {anchors[0]}});
  std::vector<std::string> loaded;
  delay->onLoadComplete = [&](const std::string& name, const std::string& parent) {
    loaded.push_back(name + "@" + parent);
  };
  screen.SetActive(true);
  Step(1);
  EXPECT_TRUE(loaded.empty()) << "the start queues the first copy for the next frame";
  Step(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"slot0@screen"}));
  // One entry per frame: slot0 came in the second frame, so two more frames bring the other two.
  Step(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"slot0@screen", "slot1@screen", "heavy@slot2"}))
      << "an entry without replace is a child of its anchor, named after the template";
  Step(1);
  engine::Node* copy = screen.Find("slot0");
  ASSERT_NE(copy, nullptr);
  // Compares addresses and does not read through the old anchor pointer, whose node may no longer
  // exist.
  EXPECT_NE(copy, anchors[0]) << "the anchor is gone";
  EXPECT_EQ(copy->GetTransform().Position(), (engine::Vector3{0, 5, 0}));
  EXPECT_FALSE(screen.Find("slot1")->ActiveSelf()) << "the copy takes the anchor's own active flag";
  EXPECT_EQ(status->statusList[0].sceneNodes[0].Get(), copy) << "the status list names the copy";

  loaded.clear();
  delay->TryReload();
  // Unlike the first load, a reload reports its three entries within the call, with no frame
  // stepped in between.
  EXPECT_EQ(loaded.size(), 3u);
  delay->autoLoad = false;
  loaded.clear();
  delay->TryReload();
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "TryReload is design for auto loading only!"));
}

}  // namespace
}  // namespace keel::test
