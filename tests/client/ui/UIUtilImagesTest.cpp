/*
 * Checks the UIUtil methods that load sprites, materials, textures, skeletons and templates into
 * components found by path. One table describes each filling method, and a single parameterized
 * test runs it through three failures and then a successful load. A second table loads two
 * siblings at once, to show that their requests do not displace each other. The remaining tests
 * cover auto sizing, star rows and templates. Loads may land some frames after the call, so the
 * tests step frames before they look at the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "client/resources/HoldersFixture.h"
#include "client/resources/UIAssetCom.h"
#include "client/resources/UIResCom.h"
#include "client/ui/UIUtil.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/assets/Sprite.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// Canvas/panel holds one child per kind of component the images family fills, and "plain", a node
// without any of them.
// The members are public: the cases of the tables below read them.
class UIUtilImagesTest : public HoldersTest {
 public:
  // The photo node starts inactive on purpose: the SetRawImage case counts as applied only once
  // the node is active, so the method has to switch it on.
  UIUtilImagesTest() {
    icon = Child("icon").AddComponent<engine::Image>();
    label = Child("label").AddComponent<engine::Text>();
    engine::Node& photoNode = Child("photo");
    photoNode.SetActive(false);
    photo = photoNode.AddComponent<engine::RawImage>();
    fx = Child("fx").AddComponent<engine::SpriteRenderer>();
    hero = Child("hero").AddComponent<engine::SkeletonAnimation>();
    spine = Child("spine").AddComponent<engine::SkeletonGraphic>();
    plain = &Child("plain");
  }

  // Without a parent the child goes under panel, which is why the paths in the tables start with
  // "panel/".
  engine::Node& Child(const std::string& name, engine::Node* parent = nullptr) {
    return world().CreateRectNode(name, parent ? parent : &panel);
  }
  // An empty reference becomes "(none)", so a failed comparison prints readable names and never
  // reads through null.
  static std::string SpriteName(const engine::Ref<engine::Sprite>& sprite) {
    return sprite ? sprite->Name() : std::string("(none)");
  }

  // The declaration order matters: panel needs canvas, root is taken from canvas, and the
  // constructor body needs panel to hang its children on.
  engine::Node& canvas = world().CreateRectNode("Canvas");
  engine::Node& panel = world().CreateRectNode("panel", &canvas);
  engine::Transform* root = &canvas.GetTransform();
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;
  engine::RawImage* photo = nullptr;
  engine::SpriteRenderer* fx = nullptr;
  engine::SkeletonAnimation* hero = nullptr;
  engine::SkeletonGraphic* spine = nullptr;
  engine::Node* plain = nullptr;
};

// One method of the family: how to call it at (root, path), the child it fills, what that child shows
// once the load landed, and the lines it writes when the node, the path or the component is missing.
struct ImageMethodCase {
  const char* name;
  // Returns the method's own answer, or null where the wrapped method has none, so that one test
  // can compare every kind of method.
  std::function<engine::Object*(engine::Transform*, const std::string&)> call;
  const char* child;
  // Asked repeatedly while frames pass, so it must give false, not fail, while the asset is still
  // absent.
  std::function<bool(UIUtilImagesTest&)> applied;
  // This list and the next two hold the complete set of errors for their situation: the test
  // compares their number as well as their text.
  std::vector<std::string> noNode;
  std::vector<std::string> noPath;
  std::vector<std::string> noComponent;
  // What a successful call answers (the skeleton setters give their component); null for the others.
  std::function<engine::Object*(UIUtilImagesTest&)> answer;
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ImageMethodCase& c, std::ostream* os) {
  *os << c.name;
}

// The same path is spelled out in the log line below, so the two must change together.
constexpr const char* kMissingPath = "panel/nowhere";
const std::string kNoPathLine = "UIUtil.FindTransform tf is null, root = Canvas path = \"panel/nowhere\" \n";
const std::string kNoAtlasNode = "设置图集错误sprite, trans 不存在\n";

// The atlas methods look their component up themselves and name the atlas and the image.
ImageMethodCase AtlasCase(const char* name, std::function<void(engine::Transform*, const std::string&)> call,
                          const char* child, std::function<bool(UIUtilImagesTest&)> applied,
                          const std::string& missingComponentLine) {
  // With a missing node or path these methods write two lines, one from the path search and one of
  // their own, while a missing component gives one. For the child "icon" the first null-node line
  // names "panel/icon".
  return {name,
          [call](engine::Transform* tf, const std::string& path) -> engine::Object* {
            // The call's result is not used, so the case answers null both when it is refused and
            // when it succeeds.
            call(tf, path);
            return nullptr;
          },
          child,
          std::move(applied),
          {"UIUtil.FindTransform root is null, path = \"panel/" + std::string(child) + "\" \n", kNoAtlasNode},
          {kNoPathLine, kNoAtlasNode},
          {missingComponentLine},
          [](UIUtilImagesTest&) -> engine::Object* { return nullptr; }};
}

// The other methods fetch their component by the lookup rules.
ImageMethodCase FetchCase(
    const char* name, std::function<engine::Object*(engine::Transform*, const std::string&)> call,
    const char* child, std::function<bool(UIUtilImagesTest&)> applied, const std::string& type,
    std::function<engine::Object*(UIUtilImagesTest&)> answer = [](UIUtilImagesTest&) -> engine::Object* {
      return nullptr;
    }) {
  // One line is expected per situation here. A null node is reported by the component lookup,
  // naming type and path, and a bad path by the path search alone.
  return {name,
          std::move(call),
          child,
          std::move(applied),
          {"UIUtil.GetComponent transform is null, Component:" + type + ", path:panel/" + child + " \n"},
          {kNoPathLine},
          {"Component 《 " + type + " 》 is not find, tf path = Canvas/panel/plain\n"},
          std::move(answer)};
}

// WithParamInterface adds GetParam to a fixture that already derives from a test class;
// TestWithParam would bring in a second Test base.
class UIUtilImagesMethodTest : public UIUtilImagesTest,
                               public ::testing::WithParamInterface<ImageMethodCase> {
 protected:
  UIUtilImagesTest& Self() { return *this; }
};

// The refused calls come first, on the same fixture, so that anything they loaded by mistake would
// show before the valid call is made.
TEST_P(UIUtilImagesMethodTest, FillsItsComponentOrLogsWhatIsMissing) {
  const ImageMethodCase& c = GetParam();
  const std::string found = std::string("panel/") + c.child;
  engine::Node* child = panel.Find(c.child);

  struct Situation {
    const char* what;
    engine::Transform* tf;
    std::string path;
    // A reference into the current parameter, which GoogleTest keeps alive for the whole test.
    const std::vector<std::string>& lines;
  };
  const std::vector<Situation> situations = {
      {"missing node", nullptr, found, c.noNode},
      {"missing path", root, kMissingPath, c.noPath},
      {"missing component", root, "panel/plain", c.noComponent},
  };
  // Comparing the count with the number of expected lines also catches extra errors, and the log
  // is cleared so that each situation is judged alone.
  for (const Situation& s : situations) {
    EXPECT_EQ(c.call(s.tf, s.path), nullptr) << s.what;
    for (const std::string& line : s.lines)
      EXPECT_TRUE(Logged(base::LogLevel::Error, line)) << s.what << ": " << line;
    EXPECT_EQ(ErrorCount(), s.lines.size()) << s.what;
    log().Clear();
  }
  EXPECT_EQ(plain->GetComponent<UIResCom>(), nullptr) << "nothing to fill, no holder";
  EXPECT_EQ(canvas.GetComponent<UIResCom>(), nullptr);
  // Gives a load wrongly started by a refused call a few frames to land before its absence is
  // checked.
  Step(3);
  EXPECT_FALSE(c.applied(Self())) << "the refused calls loaded nothing";

  // The answer is compared right after the call, before any frame is stepped: the skeleton setters
  // hand back their component without waiting for the asset.
  EXPECT_EQ(c.call(root, found), c.answer(Self()));
  EXPECT_TRUE(StepUntilFrames([&] { return c.applied(Self()); }));
  EXPECT_NE(child->GetComponent<UIResCom>(), nullptr) << "the load went through the child's own holder";
  EXPECT_EQ(ErrorCount(), 0u);
}

// Shared by both Image cases, so they must keep asking for the same sprite and atlas; the line
// names the two.
const std::string kNoImageLine =
    "设置图集错误, Image 组件不存在  组件路径:Canvas/panel/plain  图片：sword   图集：res/atlas/items\n";

INSTANTIATE_TEST_SUITE_P(
    Family, UIUtilImagesMethodTest,
    ::testing::Values(
        AtlasCase(
            "SetAtlasImage",
            [](engine::Transform* tf, const std::string& path) {
              UIUtil::SetAtlasImage(tf, "res/atlas/items", "sword", path, nullptr, true);
            },
            "icon",
            [](UIUtilImagesTest& t) { return t.icon->GetSprite() && t.icon->GetSprite()->Name() == "sword"; },
            kNoImageLine),
        AtlasCase(
            "SetAtlasImageAuto",
            [](engine::Transform* tf, const std::string& path) {
              UIUtil::SetAtlasImageAuto(tf, "res/atlas/items", "sword", path, nullptr, true);
            },
            "icon",
            [](UIUtilImagesTest& t) {
              // Tests the size rather than the sprite's name, because the resize is what sets this
              // method apart from SetAtlasImage. The expected 2 by 2 is the size of the sword
              // sprite.
              return t.icon->GetSprite() && t.icon->GetNode().GetRect()->SizeDelta() == engine::Vector2{2, 2};
            },
            kNoImageLine),
        AtlasCase(
            "SetSpriteRenderer",
            [](engine::Transform* tf, const std::string& path) {
              // Asks for another sprite than the Image cases, so the missing-component line is
              // written out here with "bow" and the SpriteRenderer wording.
              UIUtil::SetSpriteRenderer(tf, "res/atlas/items", "bow", path, nullptr, true);
            },
            "fx", [](UIUtilImagesTest& t) { return t.fx->GetSprite() && t.fx->GetSprite()->Name() == "bow"; },
            "设置Sprite错误, SpriteRenderer 组件不存在  组件路径:Canvas/panel/plain  图片：bow   "
            "图集：res/atlas/items\n"),
        FetchCase(
            "SetImageMaterial",
            [](engine::Transform* tf, const std::string& path) -> engine::Object* {
              // The method's result is not part of this check, so the wrapper returns null to fit
              // the common call signature.
              UIUtil::SetImageMaterial(tf, "res/mat/glow", path, true);
              return nullptr;
            },
            "icon", [](UIUtilImagesTest& t) { return bool(t.icon->GetMaterial()); }, "engine.UI.Image"),
        FetchCase(
            "SetTextMaterial",
            [](engine::Transform* tf, const std::string& path) -> engine::Object* {
              UIUtil::SetTextMaterial(tf, "res/mat/glow", path, true);
              return nullptr;
            },
            "label", [](UIUtilImagesTest& t) { return bool(t.label->GetMaterial()); }, "engine.UI.Text"),
        FetchCase(
            "SetRawImage",
            [](engine::Transform* tf, const std::string& path) -> engine::Object* {
              UIUtil::SetRawImage(tf, "res/tex/avatar", std::nullopt, path, true);
              return nullptr;
            },
            "photo",
            [](UIUtilImagesTest& t) { return t.photo->GetTexture() && t.photo->GetNode().ActiveSelf(); },
            "engine.UI.RawImage"),
        FetchCase(
            "SetSkeleton",
            [](engine::Transform* tf, const std::string& path) -> engine::Object* {
              // The returned component is passed on and must be the fixture's hero, as the answer
              // function at the end of the case states.
              return UIUtil::SetSkeleton(tf, "res/skel/hero", std::nullopt, path, nullptr, true);
            },
            "hero", [](UIUtilImagesTest& t) { return bool(t.hero->skeletonDataAsset); },
            "engine.SkeletonAnimation", [](UIUtilImagesTest& t) -> engine::Object* { return t.hero; }),
        FetchCase(
            "SetSkeletonGraphic",
            [](engine::Transform* tf, const std::string& path) -> engine::Object* {
              // Being applied requires the graphic to be enabled as well as to hold its data, so a
              // load that left it switched off would not pass.
              return UIUtil::SetSkeletonGraphic(tf, "res/skel/hero", std::nullopt, path, nullptr, true);
            },
            "spine", [](UIUtilImagesTest& t) { return t.spine->skeletonDataAsset && t.spine->Enabled(); },
            "engine.UI.SkeletonGraphic", [](UIUtilImagesTest& t) -> engine::Object* { return t.spine; })),
    PrintedCaseName());

// Two children of one node, each filled by a load of the same kind: a method that put both requests on
// the node's one holder would apply only the newer and leave the other child empty.
struct SiblingCase {
  const char* name;
  // Must run before applied is asked, because that one reads the component without checking that
  // it exists.
  std::function<void(engine::Node&)> add;
  std::function<void(engine::Transform*, const std::string&)> call;
  std::function<bool(engine::Node&)> applied;
};

// Gives GoogleTest the case's name to print, as for the method cases above.
void PrintTo(const SiblingCase& c, std::ostream* os) {
  *os << c.name;
}

class UIUtilSiblingLoadsTest : public UIUtilImagesTest, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(UIUtilSiblingLoadsTest, TwoChildrenOfOneNodeBothReceiveTheirAsynchronousLoads) {
  const SiblingCase& c = GetParam();
  engine::Node& pair = Child("pair");
  engine::Node& left = Child("left", &pair);
  engine::Node& right = Child("right", &pair);
  c.add(left);
  c.add(right);

  // Both requests start in the same frame with no step between them, so the second is made while
  // the first is still pending.
  c.call(&pair.GetTransform(), "left");
  c.call(&pair.GetTransform(), "right");
  EXPECT_FALSE(c.applied(left) || c.applied(right)) << "asynchronous: nothing lands in the calling frame";
  // Waits for the newer request, then allows two more frames, since the left load need not land in
  // the same frame as the right one.
  ASSERT_TRUE(StepUntilFrames([&] { return c.applied(right); }));
  Step(2);
  EXPECT_TRUE(c.applied(left)) << "the right child's request did not overtake the left's";
  // The holder belongs on the child that is filled, not on the node the path starts from.
  // Comparing the two pointers then shows that the siblings do not share one.
  EXPECT_EQ(pair.GetComponent<UIResCom>(), nullptr);
  EXPECT_NE(left.GetComponent<UIResCom>(), right.GetComponent<UIResCom>());
  EXPECT_EQ(ErrorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UIUtilSiblingLoadsTest,
    ::testing::Values(
        SiblingCase{"ImageMaterial", [](engine::Node& n) { n.AddComponent<engine::Image>(); },
                    [](engine::Transform* tf, const std::string& path) {
                      UIUtil::SetImageMaterial(tf, "res/mat/glow", path, true);
                    },
                    [](engine::Node& n) { return bool(n.GetComponent<engine::Image>()->GetMaterial()); }},
        SiblingCase{"TextMaterial", [](engine::Node& n) { n.AddComponent<engine::Text>(); },
                    [](engine::Transform* tf, const std::string& path) {
                      UIUtil::SetTextMaterial(tf, "res/mat/glow", path, true);
                    },
                    [](engine::Node& n) { return bool(n.GetComponent<engine::Text>()->GetMaterial()); }},
        SiblingCase{"RawImage", [](engine::Node& n) { n.AddComponent<engine::RawImage>(); },
                    [](engine::Transform* tf, const std::string& path) {
                      UIUtil::SetRawImage(tf, "res/tex/avatar", std::nullopt, path, true);
                    },
                    [](engine::Node& n) { return bool(n.GetComponent<engine::RawImage>()->GetTexture()); }}),
    PrintedCaseName());

TEST_F(UIUtilImagesTest, AutoSizedImagesTakeTheirSpritesSizeBeforeTheCallbackRuns) {
  // A start size unlike the sprite's 2 by 2, so that the resize can be seen.
  icon->GetNode().GetRect()->SetSizeDelta({50, 50});
  std::vector<engine::Vector2> seen;
  // Notes the size at the moment of the callback, not after it, which is what proves that the
  // resize comes first. It also appends to deliveries, the list that the later checks read.
  auto record = [&](engine::Object* loaded) {
    seen.push_back(icon->GetNode().GetRect()->SizeDelta());
    deliveries.push_back({loaded, nullptr});
  };
  UIUtil::SetAtlasImageAuto(root, "res/atlas/items", "sword", "panel/icon", record, false);
  ASSERT_TRUE(Delivered(1));
  EXPECT_EQ(seen, (std::vector<engine::Vector2>{{2, 2}}));

  // The atlas has no "axe". The icon still measures 2 by 2 from the first load, so an unchanged
  // size shows that the failed one did not touch it.
  UIUtil::SetAtlasImageAuto(root, "res/atlas/items", "axe", "panel/icon", record, false);
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(deliveries[1].asset, nullptr) << "a missing sprite still calls back, with null";
  EXPECT_EQ(seen.back(), (engine::Vector2{2, 2})) << "and leaves the size alone";
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "设置图集错误, 图片资源不存在  组件路径:Canvas/panel/icon  图片：axe"));
}

TEST_F(UIUtilImagesTest, AStarRowLightsTheFirstStarsAndHidesThoseBeyondTheTotal) {
  engine::Node& row = Child("stars");
  std::vector<engine::Image*> stars;
  for (int i = 0; i < 5; ++i)
    stars.push_back(Child("star" + std::to_string(i), &row).AddComponent<engine::Image>());
  // Hidden in advance, so the star inside the total of three passes only if SetStart switches it
  // on again.
  stars[2]->GetNode().SetActive(false);

  // Two lit out of three: stars 0 and 1 are lit, star 2 is shown empty, and stars 3 and 4 are
  // hidden without ever getting a sprite.
  UIUtil::SetStart(root, 2, 3, "panel/stars");
  const std::vector<std::string> expected = {"star_light", "star_light", "star_empty", "(none)", "(none)"};
  for (std::size_t i = 0; i < stars.size(); ++i) {
    EXPECT_EQ(SpriteName(stars[i]->GetSprite()), expected[i]) << i;
    EXPECT_EQ(stars[i]->GetNode().ActiveSelf(), i < 3) << i;
  }
  EXPECT_EQ(ErrorCount(), 0u);

  // Lowering to none of one must replace the light sprite on star 0 and hide star 1, which the
  // first call had lit.
  UIUtil::SetStart(root, 0, 1, "panel/stars");
  EXPECT_EQ(SpriteName(stars[0]->GetSprite()), "star_empty") << "the row can be lowered again";
  EXPECT_FALSE(stars[1]->GetNode().ActiveSelf());
  UIUtil::SetStart(root, 1, 1, "panel/nowhere");
  EXPECT_TRUE(Logged(base::LogLevel::Error, kNoPathLine));
}

TEST_F(UIUtilImagesTest, TemplatesLoadThroughTheParentsLoaderAndANullParentIsRefused) {
  UIUtil::LoadTemplate("res/ui/bag", &panel.GetTransform(), Record());
  ASSERT_TRUE(Delivered(1));
  // The delivered object is the copy itself. The cast gives an empty reference if it is not a
  // node, so this is asserted before the parent is read.
  engine::Ref<engine::Node> copy = deliveries[0].asset.As<engine::Node>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Parent(), &panel);
  auto* loader = panel.GetComponent<UIAssetCom>();
  ASSERT_NE(loader, nullptr);
  // One recorded use ties the template to the loader that LoadTemplate put on the parent.
  EXPECT_EQ(loader->Holding().Recorded(*Entry("res/ui/bag")), 1u) << "the parent's loader holds the template";

  UIUtil::LoadTemplate("res/ui/bag", nullptr);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "UIUtil.GetComponent transform is null, Component:UIAssetCom, path: \n"));
  // Leaves time for a late delivery, so an unchanged count of one shows that the refused call
  // started no load.
  Step(3);
  EXPECT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(ErrorCount(), 1u);
}

}  // namespace
}  // namespace keel::test
