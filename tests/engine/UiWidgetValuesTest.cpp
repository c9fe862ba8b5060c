// Toggles in groups and sliders: values, events and what their parts show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Node.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace keel::test {
namespace {

// Records each change as the toggle's name with "+" or "-", so a test can check which toggles
// reported, in what order, and which stayed silent.
class ToggleTest : public EngineTest {
 protected:
  engine::Toggle& Add(const std::string& name) {
    engine::Node& node = world().CreateRectNode(name, &root);
    auto* toggle = node.AddComponent<engine::Toggle>();
    // The name is captured by value because the listener outlives this call, and the parameter may
    // refer to a temporary.
    toggle->OnValueChanged().AddListener(
        [this, name](bool on) { events.push_back(name + (on ? "+" : "-")); });
    return *toggle;
  }
  // Calls the click handler directly, so no canvas or hit test takes part.
  void Click(engine::Toggle& toggle) {
    engine::PointerEventData data;
    toggle.OnPointerClick(data);
  }

  engine::Node& root = world().CreateRectNode("root");
  engine::ToggleGroup* group = root.AddComponent<engine::ToggleGroup>();
  std::vector<std::string> events;
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckGraphicFollows) {
  engine::Toggle& a = Add("a");
  auto* check = world().CreateRectNode("check", &a.GetNode()).AddComponent<engine::Image>();
  a.SetCheckGraphic(check);
  // A new toggle starts on, so its check graphic stays enabled until the first click.
  EXPECT_TRUE(check->Enabled());
  Click(a);
  EXPECT_FALSE(a.IsOn());
  EXPECT_FALSE(check->Enabled());
  a.SetInteractable(false);
  // The click on a toggle that is not interactable changes nothing and adds no event, which leaves
  // "a-" as the only entry.
  Click(a);
  EXPECT_FALSE(a.IsOn());
  EXPECT_EQ(events, (std::vector<std::string>{"a-"}));
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndTheLastOneCannotSwitchOff) {
  engine::Toggle& a = Add("a");
  engine::Toggle& b = Add("b");
  // Both toggles start on. Switching b off silently before it joins gives the group a single
  // active toggle and keeps the event list empty.
  b.SetIsOnWithoutNotify(false);
  a.SetGroup(group);
  b.SetGroup(group);
  Click(b);
  EXPECT_FALSE(a.IsOn());
  EXPECT_TRUE(b.IsOn());
  // Clicking the only active toggle is refused without an event. Once the group allows switching
  // off, the same click works.
  Click(b);
  EXPECT_TRUE(b.IsOn());
  EXPECT_EQ(events, (std::vector<std::string>{"a-", "b+"}));
  group->SetAllowSwitchOff(true);
  Click(b);
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, ADestroyedToggleLeavesItsGroup) {
  engine::Toggle& a = Add("a");
  engine::Toggle& b = Add("b");
  a.SetGroup(group);
  b.SetGroup(group);
  // Both toggles were on when they joined; the later one, b, won and a was switched off.
  EXPECT_FALSE(a.IsOn());
  world().DestroyImmediate(b.GetNode());
  // The group no longer counts the destroyed b, and it does not switch a on in its place.
  EXPECT_FALSE(group->AnyTogglesOn());
  a.SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{&a}));
}

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float value;
  float normalized;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

class SliderValueTest : public EngineTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValueTest, ClampsRoundsAndMovesItsFill) {
  const SliderCase& c = GetParam();
  engine::Node& node = world().CreateRectNode("slider");
  auto* slider = node.AddComponent<engine::Slider>();
  engine::RectTransform& fill = world().CreateRectNode("fill", &node).MakeRect();
  slider->SetFillRect(&fill);
  slider->SetMinValue(c.min);
  slider->SetMaxValue(c.max);
  slider->SetWholeNumbers(c.whole);
  std::vector<float> seen;
  // Added after the range is set, so a change made by SetMinValue is not counted: with the range
  // 10 to 20 the value has already moved to 10 by then.
  slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
  slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(slider->Value(), c.value);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, c.normalized);
  // The slider stands at its minimum before SetValue, so a result equal to the minimum is no
  // change and raises no event. That covers the values below the range and NaN.
  EXPECT_EQ(seen.size(), c.value == c.min ? 0u : 1u);
}

// Whole numbers round 2.6 to 3, which is 0.3 of the way from 0 to 10. A 3 in the range 10 to 20 is
// raised to 10, normalized 0.
INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(SliderCase{"inside", 0, 1, false, 0.25f, 0.25f, 0.25f},
                                           SliderCase{"above", 0, 1, false, 3, 1, 1},
                                           SliderCase{"below", 10, 20, false, 3, 10, 0},
                                           SliderCase{"whole", 0, 10, true, 2.6f, 3, 0.3f},
                                           SliderCase{"nan_is_refused", 0, 1, false, NAN, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class SliderDragTest : public EngineTest {};

TEST_F(SliderDragTest, APressAlongTheTrackSetsTheValue) {
  engine::Node& canvasNode = world().CreateRectNode("canvas");
  canvasNode.AddComponent<engine::Canvas>();
  engine::Node& node = world().CreateRectNode("slider", &canvasNode);
  node.GetRect()->SetSizeDelta({200, 20});
  auto* slider = node.AddComponent<engine::Slider>();
  // The frame sizes the canvas to the 1280 x 720 screen; pointer positions are screen pixels and
  // can be mapped to the track only after that.
  Step();
  engine::PointerEventData data;
  // The slider spans screen x 540 to 740.
  data.position = {590, 360};
  slider->OnPointerDown(data);
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
  data.position = {900, 360};
  slider->OnDrag(data);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
}

// The two texts are child nodes, but the field shows nothing through them until a test assigns
// them.
class InputFieldTest : public EngineTest {
 protected:
  engine::Node& node = world().CreateRectNode("input");
  engine::InputField* field = node.AddComponent<engine::InputField>();
  engine::Text* shown = world().CreateRectNode("text", &node).AddComponent<engine::Text>();
  engine::Text* placeholder = world().CreateRectNode("placeholder", &node).AddComponent<engine::Text>();
};

TEST_F(InputFieldTest, ShowsItsTextCutToTheLimitInUtf16Units) {
  field->SetTextComponent(shown);
  field->SetPlaceholder(placeholder);
  EXPECT_TRUE(placeholder->Enabled());
  std::vector<std::string> changes;
  field->OnValueChanged().AddListener([&](std::string t) { changes.push_back(t); });
  field->SetCharacterLimit(3);
  // "a" takes one UTF-16 unit and the emoji two, so the limit of 3 is used up and "bc" is dropped;
  // counting code points would have kept the "b". The literal is split because the hex escape
  // would otherwise swallow the "b" and "c" as further digits.
  field->SetText(
      "a\xF0\x9F\x98\x80"
      "bc");
  EXPECT_EQ(field->GetText(), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(shown->GetText(), field->GetText());
  EXPECT_FALSE(placeholder->Enabled());
  EXPECT_EQ(changes.size(), 1u);
}

// Text is refused until a click gives the field focus. Disabling the field counts as losing focus:
// the edit ends once, with all the text typed so far.
TEST_F(InputFieldTest, TypingNeedsFocusAndLosingFocusEndsTheEdit) {
  std::vector<std::string> ended;
  field->OnEndEdit().AddListener([&](std::string t) { ended.push_back(t); });
  EXPECT_FALSE(field->AppendText("x"));
  engine::PointerEventData data;
  field->OnPointerClick(data);
  EXPECT_TRUE(field->AppendText("你"));
  EXPECT_TRUE(field->AppendText("好"));
  field->SetEnabled(false);
  EXPECT_EQ(ended, (std::vector<std::string>{"你好"}));
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace keel::test
