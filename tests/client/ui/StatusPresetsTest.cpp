/*
 * Drives components that switch a node between named presets, and others that pick a sprite or
 * text by language. A test fills the preset list directly, calls SetStatus and reads the property
 * that should have changed. Unknown names are not treated alike: scale and position go back to a
 * default, colour stays as it is, and ExcludeActiveGO hides its nodes and logs an error. The
 * language tests set the static LanguageUtil::_cur_language before the component reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientStatics.h"
#include "client/lang/LanguageUtil.h"
#include "client/ui/ColorStatus.h"
#include "client/ui/ExcludeActiveGO.h"
#include "client/ui/LanguageCom.h"
#include "client/ui/ScaleStatus.h"
#include "client/ui/ShowImageByLanguage.h"
#include "client/ui/SpriteStatus.h"
#include "client/ui/UIPosStatus.h"
#include "client/ui/UISizeStatus.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

using StatusPresetsTest = ClientTest;

TEST_F(StatusPresetsTest, UnknownScaleAndPositionFallBackToOneAndZero) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* scale = node.AddComponent<ScaleStatus>();
  auto* pos = node.AddComponent<UIPosStatus>();
  scale->statusList = {{"big", {2, 2, 2}}};
  pos->statusList = {{"up", {0, 50, 0}}};
  // Known presets are applied first, so that the later fallback to one and zero is a visible
  // change.
  scale->SetStatus("big");
  pos->SetStatus("up");
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
  EXPECT_EQ(node.GetRect()->AnchoredPosition(), (engine::Vector2{0, 50}));
  scale->SetStatus("Big");  // names are case-sensitive
  pos->SetStatus("nowhere");
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
  EXPECT_EQ(node.GetRect()->AnchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(StatusPresetsTest, ScaleAnimatesToItsPreset) {
  engine::Node& node = world().CreateRectNode("panel");
  auto* scale = node.AddComponent<ScaleStatus>();
  scale->statusList = {{"big", {2, 2, 2}}};
  scale->AnimToStatus("big", 0.1f);
  // Five frames are enough for the 0.1 second animation, which must end on the preset itself.
  Step(5);
  EXPECT_EQ(node.GetTransform().LocalScale(), (engine::Vector3{2, 2, 2}));
}

TEST_F(StatusPresetsTest, ColorAppliesEveryMatchingEntryTheLastOneLast) {
  engine::Node& node = world().CreateRectNode("icon");
  auto* image = node.AddComponent<engine::Image>();
  auto* color = node.AddComponent<ColorStatus>();
  // Both "on" entries are applied in list order, red and then green, so green is what remains.
  color->statusList = {{"on", {1, 0, 0, 1}}, {"off", {0, 0, 1, 1}}, {"on", {0, 1, 0, 1}}};
  color->SetStatus("on");
  EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
  // There is no fallback colour: a name without an entry leaves the image untouched.
  color->SetStatus("missing");
  EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
  color->SaveCurStatus();
  color->SaveCurStatus();
  // Every save appends an entry, even when the one before it is alike: 3 presets and 2 saves make
  // 5.
  ASSERT_EQ(color->statusList.size(), 5u);
  EXPECT_EQ(color->statusList[3].status, "");
  EXPECT_EQ(color->statusList[4].status, "");
}

TEST_F(StatusPresetsTest, SizeSetsWidthHeightOrBoth) {
  engine::Node& node = world().CreateRectNode("box");
  node.GetRect()->SetSizeDelta({10, 20});
  auto* size = node.AddComponent<UISizeStatus>();
  using Type = UISizeStatus::StatusType;
  // The 999 marks the side that the type must ignore; it would show up in the size if it were
  // applied.
  size->statusList = {
      {"wide", Type::Width, {300, 999}}, {"tall", Type::Height, {999, 400}}, {"all", Type::Size, {5, 6}}};
  size->SetStatus("wide");
  EXPECT_EQ(node.GetRect()->Size(), (engine::Vector2{300, 20}));
  size->SetStatus("tall");
  // The width of 300 comes from the earlier "wide" preset, since "tall" leaves it alone.
  EXPECT_EQ(node.GetRect()->Size(), (engine::Vector2{300, 400}));
  size->SetStatus("all");
  EXPECT_EQ(node.GetRect()->Size(), (engine::Vector2{5, 6}));
}

TEST_F(StatusPresetsTest, SpritePresetsSwitchTheImage) {
  const auto texture = engine::Texture::Create(2, 2);
  const auto a = engine::Sprite::Create(texture, {0, 0, 2, 2});
  engine::Node& node = world().CreateRectNode("icon");
  auto* image = node.AddComponent<engine::Image>();
  auto* sprites = node.AddComponent<SpriteStatus>();
  sprites->statusList = {{"a", a}};
  sprites->SetStatus("a");
  EXPECT_EQ(image->GetSprite(), a);
}

TEST_F(StatusPresetsTest, ExcludeShowsTheChosenGroupAndHidesNodesOnlyOthersList) {
  engine::Node& p = world().CreateNode("P");
  engine::Node& q = world().CreateNode("Q");
  engine::Node& r = world().CreateNode("R");
  auto* exclude = world().CreateNode("tabs").AddComponent<ExcludeActiveGO>();
  // Q is in both groups. Hiding the other groups' nodes must not hide it, whichever group is
  // chosen.
  exclude->statusList = {{"first", {&p, &q}}, {"second", {&q, &r}}};
  exclude->SetStatus("first");
  EXPECT_TRUE(p.ActiveSelf());
  EXPECT_TRUE(q.ActiveSelf());
  EXPECT_FALSE(r.ActiveSelf());
  exclude->SetStatus("second");
  EXPECT_FALSE(p.ActiveSelf());
  EXPECT_TRUE(q.ActiveSelf());
  EXPECT_TRUE(r.ActiveSelf());
  // With no chosen group no node is kept, so the listed nodes are all hidden.
  exclude->SetStatus("third");
  EXPECT_FALSE(p.ActiveSelf() || q.ActiveSelf() || r.ActiveSelf());
  EXPECT_TRUE(Logged(base::LogLevel::Error, "status :third not found:tabs"));
}

class LanguageImageTest : public ClientTest {
 protected:
  engine::Ref<engine::Texture> texture = engine::Texture::Create(2, 2);
  // Two different sprites of one texture, so comparing references tells which one the image shows.
  engine::Ref<engine::Sprite> cn = engine::Sprite::Create(texture, {0, 0, 1, 1});
  engine::Ref<engine::Sprite> en = engine::Sprite::Create(texture, {0, 0, 2, 2});
};

TEST_F(LanguageImageTest, RussianFallsBackToEnglishAndAMissingSpriteIsReported) {
  engine::Node& node = world().CreateRectNode("banner");
  auto* image = node.AddComponent<engine::Image>();
  auto* show = node.AddComponent<ShowImageByLanguage>();
  show->enImg = en;
  LanguageUtil::_cur_language = "Russian";
  // After one frame the image shows the English sprite, though the language is "Russian" and
  // SetStatus was not called.
  Step(1);
  EXPECT_EQ(image->GetSprite(), en);
  show->enImg = nullptr;
  // The image is given a known sprite first, so that an update clearing it would be noticed.
  image->SetSprite(cn);
  LanguageUtil::_cur_language = "en";
  // The entry has a single sprite and none for "en". The image still shows cn afterwards, and the
  // error names the language that lacks a sprite.
  show->statusList = {{"s", cn, nullptr, nullptr, nullptr, nullptr}};
  show->SetStatus("s");
  EXPECT_EQ(image->GetSprite(), cn);
  EXPECT_TRUE(Logged(base::LogLevel::Error, "设置图集错误, 图片资源不存在 Sprite:en"));
}

TEST_F(LanguageImageTest, VersionTwoFallsBackToEnglishOnlyForAnUnsetSprite) {
  engine::Node& node = world().CreateRectNode("banner");
  auto* image = node.AddComponent<engine::Image>();
  auto* show = node.AddComponent<ShowImageByLanguageV2>();
  ShowImageByLanguageV2::StatusInfo info;
  // Keys and values are parallel lists that OnAfterDeserialize joins into the dictionary. "en"
  // appears twice, first with cn and then with en, and the later value replaces the earlier one.
  info.languageSprites.keys = {"vn", "en", "en"};
  info.languageSprites.values = {nullptr, cn, en};
  info.languageSprites.OnAfterDeserialize();
  show->statuses = {"main"};
  show->statusInfos = {info};
  LanguageUtil::_cur_language = "vn";
  // "vn" has an entry, but its sprite is null, and this is the case that falls back to English.
  show->SetStatus("main");
  EXPECT_EQ(image->GetSprite(), en) << "a later duplicate key wins";
  // Cleared so that a sprite set by the next update would be seen.
  image->SetSprite(nullptr);
  // Removing the key is not the same as a null sprite: there is no fallback to English now, just a
  // warning.
  show->statusInfos[0].languageSprites.dictionary.erase("vn");
  // UpdateImage works on the status chosen earlier, so "main" need not be set again.
  show->UpdateImage();
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "No sprite found for language 'vn' in status 'main'"));
  show->SetStatus("other");
  EXPECT_TRUE(Logged(base::LogLevel::Warning, "Status 'other' not found in configured statuses"));
}

TEST_F(StatusPresetsTest, LanguageComSetsItsTextOnceWhenValid) {
  LanguageUtil::_cur_language = "en";
  struct Case {
    bool valid;
    std::string format;
    std::string shown;
  };
  for (const Case& c :
       std::vector<Case>{{false, "", "old"}, {true, "", "unknown"}, {true, "[{0}]", "[unknown]"}}) {
    engine::Node& node = world().CreateRectNode("label");
    node.AddComponent<engine::Text>()->SetText("old");
    // Deactivated before the component is added, so that LanguageCom wakes with its fields set and
    // writes the text when the node is activated again.
    node.SetActive(false);
    auto* com = node.AddComponent<LanguageCom>();
    com->valid = c.valid;
    com->key = "unknown";
    com->format = c.format;
    node.SetActive(true);
    EXPECT_EQ(node.GetComponent<engine::Text>()->GetText(), c.shown) << c.valid << c.format;
  }
}

}  // namespace
}  // namespace keel::test
