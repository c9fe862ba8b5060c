/*
 * Exercises buttons, canvas groups, images, texts and canvases on a small tree of nodes, mostly
 * through tables of cases. The click tests cover when a button may be clicked and what its
 * listeners may do during the call. Further tables check how groups combine along the ancestors,
 * how setters clamp or refuse values, and how graphics take their native size. The last table
 * reads fields from JSON into a component on an inactive node and then wakes it, because
 * out-of-range file values are corrected on waking. Refused input is expected to leave a log
 * message in several tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/ComponentType.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using ::testing::ElementsAre;

// canvas > panel > button, every node a rect node. Public so that table cases can arrange them.
class UiTest : public EngineTest {
 public:
  // Initialised top down, as each node takes its parent from the member before it. A table case
  // may point button at another component, so the tests read it only after the case has arranged
  // the tree.
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  engine::Canvas* canvas = canvasNode.AddComponent<engine::Canvas>();
  engine::Node& panel = world().CreateRectNode("panel", &canvasNode);
  engine::Node& buttonNode = world().CreateRectNode("button", &panel);
  engine::Button* button = buttonNode.AddComponent<engine::Button>();
};

// --- button -----------------------------------------------------------------------------------------

struct ClickCase {
  const char* name;
  // Changes the tree after the listener has been added and before the click.
  std::function<void(UiTest&)> arrange;
  bool clicks;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class ButtonClickTest : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Click both reports whether it went through and calls the listeners, so the two are checked
// together: a refused click must return false and call nobody.
TEST_P(ButtonClickTest, CallsListenersOnlyWhenAPlayerCouldClick) {
  int calls = 0;
  button->AddClickListener([&] { ++calls; });
  GetParam().arrange(*this);
  EXPECT_EQ(button->Click(), GetParam().clicks);
  EXPECT_EQ(calls, GetParam().clicks ? 1 : 0);
}

// Returns the group so that a case can go on to disable it or make it ignore its parents.
engine::CanvasGroup* AddGroup(engine::Node& node, bool interactable) {
  auto* group = node.AddComponent<engine::CanvasGroup>();
  group->SetInteractable(interactable);
  return group;
}

// A click needs an active node with active ancestors, an enabled and interactable button, and
// consent from the canvas groups on its own node and above. A disabled group is passed over. A
// group that ignores its parents ends the search upwards, but its own setting still counts.
INSTANTIATE_TEST_SUITE_P(
    Rules, ButtonClickTest,
    ::testing::Values(
        ClickCase{"active_enabled_interactable", [](UiTest&) {}, true},
        ClickCase{"node_inactive", [](UiTest& t) { t.buttonNode.SetActive(false); }, false},
        ClickCase{"ancestor_inactive", [](UiTest& t) { t.canvasNode.SetActive(false); }, false},
        ClickCase{"component_disabled", [](UiTest& t) { t.button->SetEnabled(false); }, false},
        ClickCase{"not_interactable", [](UiTest& t) { t.button->SetInteractable(false); }, false},
        ClickCase{"ancestor_group_not_interactable", [](UiTest& t) { AddGroup(t.canvasNode, false); }, false},
        ClickCase{"own_group_not_interactable", [](UiTest& t) { AddGroup(t.buttonNode, false); }, false},
        ClickCase{"disabled_group_has_no_say", [](UiTest& t) { AddGroup(t.panel, false)->SetEnabled(false); },
                  true},
        ClickCase{"group_ignoring_parents_shields_from_ancestors",
                  [](UiTest& t) {
                    // The canvas group forbids clicks, but the panel's group lies between it and
                    // the button and stops the search there.
                    AddGroup(t.canvasNode, false);
                    AddGroup(t.panel, true)->SetIgnoreParentGroups(true);
                  },
                  true},
        ClickCase{"group_ignoring_parents_still_counts_itself",
                  [](UiTest& t) { AddGroup(t.panel, false)->SetIgnoreParentGroups(true); }, false},
        ClickCase{"added_to_an_inactive_node_never_woken",
                  [](UiTest& t) {
                    // The panel is switched off before the button is added, so the component never
                    // wakes.
                    t.panel.SetActive(false);
                    engine::Node& late = t.panel.GetWorld().CreateRectNode("late", &t.panel);
                    // Redirects the test's click to the new button. The counting listener stays on
                    // the old one, so a wrongly accepted click is caught by the listener that
                    // fails the test.
                    t.button = late.AddComponent<engine::Button>();
                    t.button->AddClickListener([] { FAIL() << "a button that never woke was clicked"; });
                  },
                  false}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, ListenersRunInOrderFromASnapshotWhileTheyAddAndRemoveListeners) {
  std::vector<std::string> calls;
  // The ids are declared first because the listeners capture them by reference; they hold their
  // real values by the time of the first click.
  engine::Button::ListenerId a = 0, b = 0;
  a = button->AddClickListener([&] { calls.push_back("a"); });
  b = button->AddClickListener([&] {
    calls.push_back("b");
    // The listener removes itself and then still uses its captures, so the running call has to
    // hold its own copy of the function rather than refer to the list entry.
    EXPECT_TRUE(button->RemoveClickListener(b));
    button->AddClickListener([&] { calls.push_back("d"); });
  });
  button->AddClickListener([&] {
    calls.push_back("c");
    // Removes a listener that has already run in this call, which shows only in the next click.
    button->RemoveClickListener(a);
  });

  ASSERT_TRUE(button->Click());
  // The first click runs the list as it stood at the start. After it, a and b are gone and d
  // stands behind c, which gives "c", "d" for the second.
  EXPECT_THAT(calls, ElementsAre("a", "b", "c")) << "d was added during the call";
  calls.clear();
  ASSERT_TRUE(button->Click());
  EXPECT_THAT(calls, ElementsAre("c", "d")) << "a and b were removed during the first call";
  // An id that was already removed is reported as unknown. So is 0, the value AddClickListener
  // returns for a refused listener.
  EXPECT_FALSE(button->RemoveClickListener(a));
  EXPECT_FALSE(button->RemoveClickListener(0));
}

TEST_F(UiTest, RemovingAllDuringACallFinishesTheSnapshotAndLeavesNothingForTheNext) {
  std::vector<std::string> calls;
  button->AddClickListener([&] {
    calls.push_back("first");
    // The second listener is removed before its turn but still runs, as it is in the snapshot. The
    // second click finds an empty list, so neither name appears twice.
    button->RemoveAllClickListeners();
  });
  button->AddClickListener([&] { calls.push_back("second"); });
  button->Click();
  button->Click();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
}

TEST_F(UiTest, AThrowingListenerIsLoggedAndTheOthersRun) {
  std::vector<std::string> calls;
  button->AddClickListener([] { throw std::runtime_error("boom"); });
  button->AddClickListener([&] { calls.push_back("after"); });
  // The exception does not leave Click, which still returns true; its text goes to the log
  // together with the node's name.
  EXPECT_TRUE(button->Click());
  EXPECT_THAT(calls, ElementsAre("after"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Button.OnClick of node 'button' failed: boom"));
}

TEST_F(UiTest, AListenerMayDestroyItsButtonAndTheRestStillRun) {
  std::vector<std::string> calls;
  // Destroying the panel takes the button below it along while the button's own Click is still
  // running, so Click must not rely on the button's members after a listener returns.
  button->AddClickListener([&] { world().DestroyImmediate(panel); });
  button->AddClickListener([&] { calls.push_back("after"); });
  // Tells whether the button was destroyed without touching it; the plain pointer must not be used
  // after the click.
  engine::Ref<engine::Button> ref(button);
  EXPECT_TRUE(button->Click());
  EXPECT_THAT(calls, ElementsAre("after"));
  EXPECT_TRUE(ref.WasDestroyed());
  // Runs a further frame after the destruction, so leftovers in the engine's update would show
  // here.
  Step();
}

TEST_F(UiTest, AnEmptyListenerIsRefused) {
  EXPECT_EQ(button->AddClickListener(nullptr), 0u);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "empty click listener"));
  // The refused listener was not stored, and a button without listeners still counts as clicked.
  EXPECT_TRUE(button->Click());
}

// --- canvas groups ----------------------------------------------------------------------------------

struct GroupSpec {
  // The defaults have no effect on the result, so each case names only the fields that matter to
  // it.
  float alpha = 1;
  bool interactable = true;
  bool ignoreParents = false;
  bool enabled = true;
};

struct GroupCase {
  const char* name;
  std::vector<std::vector<GroupSpec>> levels;  // groups per node, outermost first; the query node is below
  float alpha;
  bool interactable;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class CanvasGroupEffectTest : public EngineTest, public ::testing::WithParamInterface<GroupCase> {};

// Builds one node per level, each the child of the one before, and puts all the groups of a level
// on its node. The leaf below carries no group, so its effect comes entirely from above. With no
// levels' groups the result is alpha 1 and interactable.
TEST_P(CanvasGroupEffectTest, CombinesTheGroupsUpToTheFirstThatIgnoresItsParents) {
  engine::Node* parent = nullptr;
  for (const auto& level : GetParam().levels) {
    engine::Node& node = world().CreateRectNode("level", parent);
    for (const GroupSpec& spec : level) {
      auto* group = node.AddComponent<engine::CanvasGroup>();
      group->SetAlpha(spec.alpha);
      group->SetInteractable(spec.interactable);
      group->SetIgnoreParentGroups(spec.ignoreParents);
      group->SetEnabled(spec.enabled);
    }
    // The next level, or finally the leaf, goes below this node.
    parent = &node;
  }
  engine::Node& leaf = world().CreateRectNode("leaf", parent);
  const engine::CanvasGroup::Effect effect = engine::CanvasGroup::EffectOn(leaf);
  EXPECT_FLOAT_EQ(effect.alpha, GetParam().alpha);
  EXPECT_EQ(effect.interactable, GetParam().interactable);
}

// Alphas multiply along the chain, 0.5 * 0.4 = 0.2, and one group that is not interactable is
// enough to switch interaction off. The group that ignores its parents cuts off the 0.1 above it,
// leaving 0.5 * 0.5 = 0.25. The cut comes after the whole node, so another group on the same node
// counts too. A disabled group neither multiplies nor cuts, even when it is set to ignore its
// parents.
INSTANTIATE_TEST_SUITE_P(
    Nesting, CanvasGroupEffectTest,
    ::testing::Values(
        GroupCase{"no_groups", {{}, {}}, 1, true},
        GroupCase{"alphas_multiply", {{{.alpha = 0.5f}}, {}, {{.alpha = 0.4f}}}, 0.2f, true},
        GroupCase{"any_ancestor_switches_interaction_off",
                  {{{.interactable = false}}, {{.alpha = 0.5f}}},
                  0.5f,
                  false},
        GroupCase{"ignoring_parents_cuts_the_chain_above",
                  {{{.alpha = 0.5f, .interactable = false}}, {{.alpha = 0.4f, .ignoreParents = true}}},
                  0.4f,
                  true},
        GroupCase{"groups_below_an_ignoring_one_still_count",
                  {{{.alpha = 0.1f}}, {{.alpha = 0.5f, .ignoreParents = true}}, {{.alpha = 0.5f}}},
                  0.25f,
                  true},
        GroupCase{"disabled_group_neither_counts_nor_cuts",
                  {{{.alpha = 0.5f}},
                   {{.alpha = 0.1f, .interactable = false, .ignoreParents = true, .enabled = false}}},
                  0.5f,
                  true},
        GroupCase{"a_sibling_group_on_the_ignoring_node_counts",
                  {{{.alpha = 0.1f}}, {{.alpha = 0.5f}, {.alpha = 0.5f, .ignoreParents = true}}},
                  0.25f,
                  true}),
    [](const auto& info) { return info.param.name; });

// --- clamped values ---------------------------------------------------------------------------------

struct ClampCase {
  const char* name;
  float in;
  float out;
};

void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.name;
}

class UnitClampTest : public UiTest, public ::testing::WithParamInterface<ClampCase> {};

// Compares exactly, without a tolerance, because the setters must return the inner values
// unchanged and the bounds as exactly 0 or 1.
TEST_P(UnitClampTest, FillAmountAndGroupAlphaStayInTheUnitRange) {
  auto* image = panel.AddComponent<engine::Image>();
  auto* group = panel.AddComponent<engine::CanvasGroup>();
  image->SetFillAmount(GetParam().in);
  group->SetAlpha(GetParam().in);
  EXPECT_EQ(image->FillAmount(), GetParam().out);
  EXPECT_EQ(group->Alpha(), GetParam().out);
}

// NaN needs care when the setters change: it compares false with both bounds, so a plain
// std::clamp would pass it through instead of giving 0.
INSTANTIATE_TEST_SUITE_P(Values, UnitClampTest,
                         ::testing::Values(ClampCase{"inside", 0.25f, 0.25f}, ClampCase{"zero", 0, 0},
                                           ClampCase{"one", 1, 1}, ClampCase{"below", -0.5f, 0},
                                           ClampCase{"above", 1.5f, 1},
                                           ClampCase{"infinity", std::numeric_limits<float>::infinity(), 1},
                                           ClampCase{"nan", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const auto& info) { return info.param.name; });

// Which origins exist depends on the fill method: 3 is valid for Radial90, but a horizontal fill
// has only two. Changing the method therefore has to bring the stored origin back into range, and
// a refused origin leaves the current one alone.
TEST_F(UiTest, FillOriginMustExistForTheFillMethod) {
  auto* image = panel.AddComponent<engine::Image>();
  image->SetFillMethod(engine::Image::FillMethod::Radial90);
  EXPECT_TRUE(image->SetFillOrigin(3));
  image->SetFillMethod(engine::Image::FillMethod::Horizontal);
  EXPECT_EQ(image->FillOrigin(), 0) << "horizontal fills have only origins 0 and 1";
  EXPECT_FALSE(image->SetFillOrigin(2));
  EXPECT_FALSE(image->SetFillOrigin(-1));
  EXPECT_EQ(image->FillOrigin(), 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "node 'panel': the fill method has no origin 2"));
}

// --- native size ------------------------------------------------------------------------------------

struct NativeSizeCase {
  const char* name;
  // Adds the graphic to the node and calls SetNativeSize on it.
  std::function<bool(engine::Node&)> apply;
  // What SetNativeSize must return: false when there is no sprite or texture to take a size from.
  bool sized;
  engine::Vector2 size;  // the node's size afterwards
};

void PrintTo(const NativeSizeCase& c, std::ostream* os) {
  *os << c.name;
}

// The texture is 64 x 64 whatever the sprite's rect, so an image sized by the whole texture
// instead of the sprite would fail its case.
bool ImageWithSprite(engine::Node& node, engine::Rect rect) {
  auto* image = node.AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::Create(engine::Texture::Create(64, 64), rect));
  return image->SetNativeSize();
}

// The width and height of the texture differ, so swapping them would show.
bool RawImageWithUv(engine::Node& node, engine::Rect uv) {
  auto* raw = node.AddComponent<engine::RawImage>();
  raw->SetTexture(engine::Texture::Create(64, 32));
  raw->SetUvRect(uv);
  return raw->SetNativeSize();
}

class NativeSizeTest : public UiTest, public ::testing::WithParamInterface<NativeSizeCase> {
 protected:
  // Gives the parent a known size, which matters for the case with stretched anchors, where a
  // child's size depends on its parent's.
  NativeSizeTest() {
    canvasNode.GetRect()->SetSizeDelta({400, 300});
    panel.GetRect()->SetSizeDelta({200, 100});
  }
};

TEST_P(NativeSizeTest, SizesTheRectToThePixelsShown) {
  engine::Node& node = world().CreateRectNode("graphic", &panel);
  // An odd starting size that no source has: the cases without a sprite or texture expect exactly
  // this 7 x 9 back.
  node.GetRect()->SetSizeDelta({7, 9});
  EXPECT_EQ(GetParam().apply(node), GetParam().sized);
  ASSERT_TRUE(node.IsRect());
  const engine::Vector2 size = node.GetRect()->Size();
  EXPECT_FLOAT_EQ(size.x, GetParam().size.x);
  EXPECT_FLOAT_EQ(size.y, GetParam().size.y);
}

// A raw image takes the part of its texture that the UV rect shows, rounded to whole pixels: 64 *
// 0.5 = 32 and 32 * 0.3 = 9.6, which becomes 10. A negative UV width mirrors the picture, and its
// size counts without the sign.
INSTANTIATE_TEST_SUITE_P(
    Graphics, NativeSizeTest,
    ::testing::Values(
        NativeSizeCase{"image_takes_the_sprite_rect",
                       [](engine::Node& n) {
                         return ImageWithSprite(n, {2, 3, 40, 20});
                       },
                       true,
                       {40, 20}},
        NativeSizeCase{"image_with_stretched_anchors_keeps_them",
                       [](engine::Node& n) {
                         // With the anchors at opposite corners, the size is the parent's size
                         // plus the size delta. To reach 40 x 20 in the 200 x 100 panel the delta
                         // has to become (-160, -80); setting it to (40, 20) would give 240 x 120.
                         n.GetRect()->SetAnchorMin({0, 0});
                         n.GetRect()->SetAnchorMax({1, 1});
                         const bool sized = ImageWithSprite(n, {0, 0, 40, 20});
                         EXPECT_EQ(n.GetRect()->AnchorMax(), (engine::Vector2{1, 1}));
                         return sized;
                       },
                       true,
                       {40, 20}},
        NativeSizeCase{"image_without_sprite_keeps_its_size",
                       [](engine::Node& n) { return n.AddComponent<engine::Image>()->SetNativeSize(); },
                       false,
                       {7, 9}},
        NativeSizeCase{"raw_image_takes_the_texture_size",
                       [](engine::Node& n) {
                         return RawImageWithUv(n, {0, 0, 1, 1});
                       },
                       true,
                       {64, 32}},
        NativeSizeCase{"raw_image_takes_the_part_its_uv_shows",
                       [](engine::Node& n) {
                         return RawImageWithUv(n, {0.25f, 0, 0.5f, 0.3f});
                       },
                       true,
                       {32, 10}},
        NativeSizeCase{"raw_image_mirrored_uv_has_the_same_size",
                       [](engine::Node& n) {
                         return RawImageWithUv(n, {1, 0, -1, 1});
                       },
                       true,
                       {64, 32}},
        NativeSizeCase{"raw_image_without_texture_keeps_its_size",
                       [](engine::Node& n) { return n.AddComponent<engine::RawImage>()->SetNativeSize(); },
                       false,
                       {7, 9}}),
    [](const auto& info) { return info.param.name; });

// A missing source is a warning rather than an error, and each message names the component type
// and the node.
TEST_F(UiTest, SetNativeSizeWithoutSourceSaysWhy) {
  panel.AddComponent<engine::Image>()->SetNativeSize();
  panel.AddComponent<engine::RawImage>()->SetNativeSize();
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "Image: node 'panel' has no sprite"));
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "RawImage: node 'panel' has no texture"));
}

TEST_F(UiTest, AGraphicOnAnInactivePlainNodeMakesItARectNodeWhenSized) {
  engine::Node& plain = world().CreateNode("plain", &panel);
  // A component on an inactive node does not wake, so the conversion to a rect node that normally
  // comes with waking has not happened. SetNativeSize has to make it before it can store a size.
  plain.SetActive(false);
  ASSERT_TRUE(ImageWithSprite(plain, {0, 0, 10, 12}));
  ASSERT_TRUE(plain.IsRect());
  EXPECT_FLOAT_EQ(plain.GetRect()->Size().y, 12);
}

// --- rect nodes, registry, canvas, text -------------------------------------------------------------

TEST_F(UiTest, UiComponentsTurnAPlainNodeIntoARectNodeOnWake) {
  engine::Node& plain = world().CreateNode("plain", &panel);
  // Set before the component is added, to show that turning the node into a rect node keeps its
  // position.
  plain.GetTransform().SetLocalPosition({5, 6, 0});
  plain.AddComponent<engine::Text>();
  ASSERT_TRUE(plain.IsRect());
  EXPECT_FLOAT_EQ(plain.GetTransform().LocalPosition().x, 5);
}

// Each type can be found by name, but only concrete ones have a create function. For a base such
// as Graphic, adding by name returns null instead of a component.
TEST_F(UiTest, ConcreteWidgetsAreFoundAndMadeByFullNameAndBasesAreNotMade) {
  struct Named {
    const char* fullName;
    bool concrete;
  };
  for (const Named& n :
       {Named{"engine.UI.Canvas", true}, Named{"engine.UI.CanvasGroup", true}, Named{"engine.UI.Image", true},
        Named{"engine.UI.RawImage", true}, Named{"engine.UI.Text", true}, Named{"engine.UI.Selectable", true},
        Named{"engine.UI.Button", true}, Named{"engine.UI.Graphic", false},
        Named{"engine.UI.RectComponent", false}}) {
    // Names the entry in a failure message, since the entries share the same checks.
    SCOPED_TRACE(n.fullName);
    const engine::ComponentType* type = engine::TypeRegistry::Instance().Find(n.fullName);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(static_cast<bool>(type->create), n.concrete);
    // A plain node each time, so that becoming a rect node is the work of the added component.
    engine::Node& node = world().CreateNode(n.fullName, &panel);
    engine::Component* added = node.AddComponent(n.fullName);
    EXPECT_EQ(added != nullptr, n.concrete);
    if (added) {
      EXPECT_TRUE(node.IsRect());
    }
  }
  // The registry knows the class hierarchy as well, so a type can be tested against its base.
  EXPECT_TRUE(engine::Image::StaticType().IsA(engine::Graphic::StaticType()));
  EXPECT_TRUE(engine::Button::StaticType().IsA(engine::Selectable::StaticType()));
}

TEST_F(UiTest, CanvasSortingLayerIsSetByNameOrIdFromTheTable) {
  EXPECT_EQ(engine::SortingLayers::IdOf("Default"), engine::SortingLayers::kDefaultId);
  EXPECT_EQ(canvas->SortingLayerName(), "Default");
  const std::optional<int> popups = engine::SortingLayers::Add("Popups");
  // Stops the test here if the layer was refused, because the id is dereferenced below.
  ASSERT_TRUE(popups);
  EXPECT_EQ(engine::SortingLayers::Add("Popups"), popups) << "adding a known name gives its id";
  EXPECT_FALSE(engine::SortingLayers::Add(""));

  EXPECT_TRUE(canvas->SetSortingLayerName("Popups"));
  EXPECT_EQ(canvas->SortingLayerId(), *popups);
  EXPECT_TRUE(canvas->SetSortingLayerId(engine::SortingLayers::kDefaultId));
  EXPECT_EQ(canvas->SortingLayerName(), "Default");

  // An unknown name, a negative id and an id outside the table are each refused with false, and
  // the canvas stays on the layer it had.
  EXPECT_FALSE(canvas->SetSortingLayerName("Nowhere"));
  EXPECT_FALSE(canvas->SetSortingLayerId(-1));
  EXPECT_FALSE(canvas->SetSortingLayerId(1 << 20));
  EXPECT_EQ(canvas->SortingLayerId(), engine::SortingLayers::kDefaultId) << "a refused layer changes nothing";
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Canvas: node 'canvas': no sorting layer is named 'Nowhere'"));
}

// Being a root depends only on where the canvas sits in the tree. Disabling the outer canvas does
// not promote the nested one, while moving its node to the top does.
TEST_F(UiTest, OnlyACanvasWithNoCanvasAboveIsARoot) {
  auto* nested = buttonNode.AddComponent<engine::Canvas>();
  EXPECT_TRUE(canvas->IsRootCanvas());
  EXPECT_FALSE(nested->IsRootCanvas());
  canvas->SetEnabled(false);
  EXPECT_FALSE(nested->IsRootCanvas()) << "a disabled canvas above still makes it nested";
  buttonNode.SetParent(nullptr);
  EXPECT_TRUE(nested->IsRootCanvas());
}

TEST_F(UiTest, TextRefusesANegativeFontSize) {
  auto* text = panel.AddComponent<engine::Text>();
  EXPECT_TRUE(text->SetFontSize(0));
  EXPECT_FALSE(text->SetFontSize(-3));
  // Zero is a valid size and was set first, so finding it again shows that the refused -3 changed
  // nothing.
  EXPECT_EQ(text->FontSize(), 0);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "the font size -3 is negative"));
}

// --- fields read from files -------------------------------------------------------------------------

struct FieldCase {
  const char* name;
  const char* type;
  const char* json;
  // Gets the base class; the Check helper below converts it to the widget type.
  std::function<void(const engine::Component&)> check;  // after the component woke
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class UiFieldsTest : public EngineTest, public ::testing::WithParamInterface<FieldCase> {};

// The node is inactive while the component is added and read, so waking comes after the fields are
// filled, and the corrections made on waking apply to the values from the file. Values written
// directly by the reader do not pass through the clamping setters.
TEST_P(UiFieldsTest, FileValuesAreReadAndBroughtIntoRangeOnWake) {
  engine::Node& node = world().CreateRectNode("read");
  node.SetActive(false);
  engine::Component* component = node.AddComponent(GetParam().type);
  ASSERT_NE(component, nullptr);
  rapidjson::Document doc;
  doc.Parse(GetParam().json);
  ASSERT_FALSE(doc.HasParseError());
  // The lookup passed in resolves each reference to null; the JSON of these cases holds only plain
  // values.
  engine::FieldReader reader("ui.json", [](std::int64_t) { return nullptr; });
  component->GetType().fields->Read(*component, doc, reader);
  // Out-of-range values are no reading problem: the reader stores them as they are and waking
  // corrects them.
  EXPECT_EQ(reader.ProblemCount(), 0u);
  node.SetActive(true);
  GetParam().check(*component);
}

// Wraps a check written for one widget type as one that takes any component. The cast is
// unchecked, so T must match the type name given in the same case.
template <class T>
std::function<void(const engine::Component&)> Check(std::function<void(const T&)> check) {
  return [check](const engine::Component& c) { check(static_cast<const T&>(c)); };
}

// Enums are stored as numbers: type 2 is Filled, fill method 0 Horizontal and alignment 4
// MiddleCenter. The colour's last two digits are its alpha, hex 80 = 128, so 128 / 255. Where a
// setter would refuse a bad value and keep the old one, a file has no old value to keep, so an
// unknown layer or a negative font size becomes the default.
INSTANTIATE_TEST_SUITE_P(
    Widgets, UiFieldsTest,
    ::testing::Values(
        FieldCase{"image_with_graphic_fields", "engine.UI.Image",
                  R"({"color": "#ff000080", "raycastTarget": false, "type": 2, "preserveAspect": true,
                      "fillAmount": 0.25, "fillMethod": 0, "fillOrigin": 1})",
                  Check<engine::Image>([](const engine::Image& i) {
                    EXPECT_EQ(i.GetColor().r, 1);
                    EXPECT_NEAR(i.GetColor().a, 128 / 255.0f, 1e-6f);
                    EXPECT_FALSE(i.RaycastTarget());
                    EXPECT_EQ(i.GetImageType(), engine::Image::ImageType::Filled);
                    EXPECT_TRUE(i.PreserveAspect());
                    EXPECT_EQ(i.FillAmount(), 0.25f);
                    EXPECT_EQ(i.GetFillMethod(), engine::Image::FillMethod::Horizontal);
                    EXPECT_EQ(i.FillOrigin(), 1);
                  })},
        FieldCase{"image_out_of_range", "engine.UI.Image",
                  R"({"fillAmount": 3, "fillMethod": 1, "fillOrigin": 3})",
                  Check<engine::Image>([](const engine::Image& i) {
                    EXPECT_EQ(i.FillAmount(), 1);
                    // Fill method 1 has no origin 3, so waking resets the origin to 0, as a change
                    // of method does at run time.
                    EXPECT_EQ(i.FillOrigin(), 0);
                  })},
        FieldCase{
            "canvas_group_alpha_clamped", "engine.UI.CanvasGroup",
            R"({"alpha": -2, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true})",
            Check<engine::CanvasGroup>([](const engine::CanvasGroup& g) {
              EXPECT_EQ(g.Alpha(), 0);
              EXPECT_FALSE(g.Interactable());
              EXPECT_FALSE(g.BlocksRaycasts());
              EXPECT_TRUE(g.IgnoreParentGroups());
            })},
        FieldCase{"canvas_unknown_layer_falls_back_to_default", "engine.UI.Canvas",
                  R"({"sortingLayerId": 99999, "sortingOrder": -4, "overrideSorting": true})",
                  Check<engine::Canvas>([](const engine::Canvas& c) {
                    EXPECT_EQ(c.SortingLayerId(), engine::SortingLayers::kDefaultId);
                    EXPECT_EQ(c.SortingOrder(), -4);
                    EXPECT_TRUE(c.OverrideSorting());
                  })},
        FieldCase{"text_negative_size_falls_back_to_default", "engine.UI.Text",
                  R"({"text": "Lv.<b>3</b>", "fontSize": -1, "alignment": 4, "richText": false})",
                  Check<engine::Text>([](const engine::Text& t) {
                    EXPECT_EQ(t.GetText(), "Lv.<b>3</b>");
                    EXPECT_EQ(t.FontSize(), engine::Text::kDefaultFontSize);
                    EXPECT_EQ(t.GetAlignment(), engine::Text::Alignment::MiddleCenter);
                    EXPECT_FALSE(t.RichText());
                  })},
        FieldCase{"raw_image_uv", "engine.UI.RawImage", R"({"uvRect": [0.5, 0, 0.5, 1]})",
                  Check<engine::RawImage>([](const engine::RawImage& r) {
                    EXPECT_EQ(r.UvRect(), (engine::Rect{0.5f, 0, 0.5f, 1}));
                  })},
        FieldCase{"button_inherits_interactable", "engine.UI.Button", R"({"interactable": false})",
                  Check<engine::Button>([](const engine::Button& b) { EXPECT_FALSE(b.Interactable()); })}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace keel::test
