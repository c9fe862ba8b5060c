/*
 * Checks the asynchronous asset setters of UIResCom against loaded test assets. Each test asks the
 * setter on "Canvas/Icon" to fill a component and passes RecordObject() as the callback. It then
 * waits with Delivered(n) for the n-th callback before it looks at the component, the recorded
 * delivery, the held references and the error log. Deliveries add up within a test, so a second
 * request waits for Delivered(2). One parameterised test runs the plain success path for several
 * setters; the others cover overtaken requests, missing or unusable assets, destroyed components
 * and request tags.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CaseNames.h"
#include "HoldersFixture.h"
#include "client/resources/UIResCom.h"
#include "engine/Node.h"
#include "engine/assets/Material.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/assets/VideoClip.h"

namespace keel::test {
namespace {

class UIResComTest : public HoldersTest {
 protected:
  // The members below are initialised before this body runs, so the setter already exists when the
  // counter is reset. That works because a setter takes its number on first use, not on creation.
  UIResComTest() { UIResCom::AutoTagIdx = 1; }

  // Declaration order matters: icon needs canvas as its parent and setter needs icon. The two
  // names also form the path "Canvas/Icon" that the expected error messages contain.
  engine::Node& canvas = world().CreateRectNode("Canvas");
  engine::Node& icon = world().CreateRectNode("Icon", &canvas);
  UIResCom* setter = icon.AddComponent<UIResCom>();
};

// Three requests for one image start in the same frame. Only the last may set the sprite and call
// back, yet all three loads leave a reference that the setter holds until it is destroyed.
TEST_F(UIResComTest, TheNewestImageRequestWinsAndEveryReferenceStaysUntilTheSetterGoes) {
  auto* image = icon.AddComponent<engine::Image>();
  for (const char* sprite : {"sword", "shield", "bow"}) {
    setter->SetImageSpriteAsync("res/atlas/items", image, sprite, RecordObject(), true);
  }
  ASSERT_TRUE(Delivered(1));
  // Extra frames give a late callback of an overtaken request the chance to appear; without them
  // the count of one could pass too early.
  Step(3);
  ASSERT_EQ(deliveries.size(), 1u) << "the two overtaken requests call nothing";
  ASSERT_TRUE(image->GetSprite());
  EXPECT_EQ(image->GetSprite()->Name(), "bow");
  EXPECT_EQ(deliveries[0].asset.Get(), image->GetSprite().Get());
  for (const char* key : {"res/atlas/items/sword", "res/atlas/items/shield", "res/atlas/items/bow"}) {
    // An overtaken sprite is counted once just like the shown one, so nothing is released while
    // the setter lives.
    EXPECT_EQ(setter->Holding().Recorded(*Entry(key)), 1u) << key;
    EXPECT_EQ(Entry(key)->refCounter, 1u) << key;
  }
  EXPECT_TRUE(setter->Holding()._requests.empty());

  // Destroying the node takes the setter with it. The counts fall to 0 at once, but the entries
  // can still be looked up here; they disappear only in the frames stepped below.
  world().DestroyImmediate(icon);
  for (const char* key : {"res/atlas/items/sword", "res/atlas/items/shield", "res/atlas/items/bow"}) {
    EXPECT_EQ(Entry(key)->refCounter, 0u) << key;
  }
  Step(3);
  EXPECT_EQ(Entry("res/atlas/items/bow"), nullptr);
  EXPECT_EQ(Manager().GetBundleAssetByPath("res/atlas/items"), nullptr) << "the atlas bundle let go";
}

// A sprite missing from its atlas still produces a callback, with an empty asset, plus an error
// that names the component, the sprite and the atlas.
TEST_F(UIResComTest, AMissingSpriteIsLoggedWithTheComponentsPath) {
  auto* image = icon.AddComponent<engine::Image>();
  setter->SetImageSpriteAsync("res/atlas/items", image, "axe", RecordObject(), true);
  ASSERT_TRUE(Delivered(1));
  EXPECT_FALSE(deliveries[0].asset);
  EXPECT_TRUE(
      Logged(base::LogLevel::Error,
             "设置图集错误, 图片资源不存在  组件路径:Canvas/Icon  图片：axe   图集：res/atlas/items\n"));

  // This renderer sits on a root node of its own while the setter stays on Canvas/Icon. The
  // expected path "Fx" therefore shows that the message names the component to fill, not the
  // setter.
  auto* renderer = world().CreateNode("Fx").AddComponent<engine::SpriteRenderer>();
  setter->SetSpriteRendererAsync("res/atlas/items", renderer, "axe", RecordObject(), true);
  ASSERT_TRUE(Delivered(2));
  EXPECT_TRUE(Logged(
      base::LogLevel::Error,
      "设置spriteRenderer错误, spriteRenderer资源不存在  组件路径:Fx  图片：axe   图集：res/atlas/items"));
}

// The load outlives its target: the sprite is still delivered to the callback, and the vanished
// renderer is not reported as an error.
TEST_F(UIResComTest, AComponentDestroyedBeforeItsAssetArrivesIsNotTouchedButTheCallbackRuns) {
  auto* renderer = world().CreateNode("Fx").AddComponent<engine::SpriteRenderer>();
  setter->SetSpriteRendererAsync("res/atlas/items", renderer, "sword", RecordObject(), true);
  // Destroyed before any frame is stepped, so the request is still under way. The renderer pointer
  // must not be used after this line.
  world().DestroyImmediate(renderer->GetNode());
  ASSERT_TRUE(Delivered(1));
  EXPECT_TRUE(engine::Ref<engine::Object>(deliveries[0].asset).As<engine::Sprite>());
  EXPECT_EQ(ErrorCount(), 0u);
}

// One case per setter: what it loads, the component it fills and what the component shows afterwards.
struct SetterCase {
  const char* name;
  // Starts the request on the given node, adding the component it needs, and passes the callback
  // on.
  std::function<void(UIResCom&, engine::Node&, DelegateObject)> set;
  // Runs after the delivery. It looks the component up again from the node, since the two
  // functions share no state.
  std::function<bool(engine::Node&)> applied;
};

// GoogleTest finds this overload through the type's namespace and prints the case by its name
// instead of its raw bytes.
void PrintTo(const SetterCase& c, std::ostream* os) {
  *os << c.name;
}

class UIResComSetterTest : public UIResComTest, public ::testing::WithParamInterface<SetterCase> {};

// The shared success path: one delivery with an asset, the component changed as the case expects,
// and no error logged.
TEST_P(UIResComSetterTest, PutsTheAssetOnItsComponent) {
  GetParam().set(*setter, icon, RecordObject());
  ASSERT_TRUE(Delivered(1));
  EXPECT_TRUE(deliveries[0].asset);
  EXPECT_TRUE(GetParam().applied(icon));
  EXPECT_EQ(ErrorCount(), 0u);
}

// Returns the node's T and adds one only if there is none, so a case can name its component
// without preparing the node.
template <class T>
T& Add(engine::Node& node) {
  T* found = node.GetComponent<T>();
  return found ? *found : *node.AddComponent<T>();
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Setters, UIResComSetterTest,
    ::testing::Values(
        SetterCase{"SpriteRenderer",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     s.SetSpriteRendererAsync("res/atlas/items", &Add<engine::SpriteRenderer>(n), "shield",
                                              cb, true);
                   },
                   [](engine::Node& n) {
                     return n.GetComponent<engine::SpriteRenderer>()->GetSprite()->Name() == "shield";
                   }},
        SetterCase{"TextMaterial",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     s.SetTextMaterialAsync("res/mat/glow", &Add<engine::Text>(n), cb, true);
                   },
                   [](engine::Node& n) { return bool(n.GetComponent<engine::Text>()->GetMaterial()); }},
        SetterCase{"ImageMaterial",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     s.SetImageMaterialAsync("res/mat/glow", &Add<engine::Image>(n), cb, true);
                   },
                   [](engine::Node& n) { return bool(n.GetComponent<engine::Image>()->GetMaterial()); }},
        SetterCase{"VideoClip",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     s.SetVideoClipAsync("res/video/intro", &Add<engine::VideoController>(n), cb, true);
                   },
                   [](engine::Node& n) {
                     // Exactly one change is expected: 0 would mean the clip never arrived, 2 that
                     // it was set twice.
                     return n.GetComponent<engine::VideoController>()->Player().MovieChanges() == 1;
                   }},
        SetterCase{"RawImageActivatesItsNode",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     // The picture gets a child node of its own, because the case has to start
                     // inactive and the shared icon must stay active. The check finds it again by
                     // its name.
                     engine::Node& picture = n.GetWorld().CreateRectNode("Picture", &n);
                     picture.SetActive(false);
                     s.SetRawImageAsync("res/tex/avatar", std::nullopt, &Add<engine::RawImage>(picture), cb,
                                        false);
                   },
                   [](engine::Node& n) {
                     engine::Node* picture = n.Find("Picture");
                     return picture->ActiveSelf() && picture->GetComponent<engine::RawImage>()->GetTexture();
                   }},
        SetterCase{"SkeletonAnimation",
                   [](UIResCom& s, engine::Node& n, DelegateObject cb) {
                     s.SetSkeletonAnimationAsync("res/skel/hero", std::nullopt,
                                                 &Add<engine::SkeletonAnimation>(n), cb, true);
                   },
                   [](engine::Node& n) {
                     auto* skeleton = n.GetComponent<engine::SkeletonAnimation>();
                     // With std::nullopt as the optional argument, the skeleton is expected to
                     // start with the skin "default".
                     return skeleton->IsValid() && skeleton->initialSkinName == "default";
                   }}),
    PrintedCaseName());

// Three requests on one graphic: a first load, the same data again, and data that does not exist.
// SetUps() tells a real set-up from a skipped one.
TEST_F(UIResComTest, ASkeletonGraphicHidesWhileItsDataLoadsAndIsSetUpOncePerData) {
  auto* graphic = icon.AddComponent<engine::SkeletonGraphic>();
  setter->SetSkeletonGraphicAsync("res/skel/hero", std::nullopt, graphic, RecordObject(), true);
  // Checked before any frame is stepped, so the graphic must be disabled by the call itself and
  // not by the load's completion.
  EXPECT_FALSE(graphic->Enabled());
  ASSERT_TRUE(Delivered(1));
  EXPECT_TRUE(graphic->Enabled());
  EXPECT_TRUE(graphic->IsValid());
  EXPECT_EQ(graphic->initialSkinName, "default");
  EXPECT_EQ(graphic->SetUps(), 1);

  setter->SetSkeletonGraphicAsync("res/skel/hero", std::nullopt, graphic, RecordObject(), true);
  ASSERT_TRUE(Delivered(2));
  EXPECT_EQ(graphic->SetUps(), 1) << "the same data is not set up again";
  EXPECT_TRUE(graphic->Enabled());

  // A failed load must enable the graphic again as well, or it would stay hidden for good.
  setter->SetSkeletonGraphicAsync("res/skel/none", std::nullopt, graphic, RecordObject(), true);
  ASSERT_TRUE(Delivered(3));
  EXPECT_FALSE(deliveries[2].asset);
  EXPECT_TRUE(graphic->Enabled()) << "shown again even without data";
}

// Here the data loads but the component cannot be set up from it. The error is logged with the
// resource and component paths, and the callback still receives the loaded asset.
TEST_F(UIResComTest, ASkeletonThatFailsToSetUpIsLoggedAndTheCallbackStillRuns) {
  auto* animation = icon.AddComponent<engine::SkeletonAnimation>();
  setter->SetSkeletonAnimationAsync("res/skel/broken", std::nullopt, animation, RecordObject(), true);
  ASSERT_TRUE(Delivered(1));
  EXPECT_TRUE(deliveries[0].asset);
  EXPECT_FALSE(animation->IsValid());
  EXPECT_TRUE(Logged(
      base::LogLevel::Error,
      "[v3]skeleton 初始错误, res_path = res/skel/broken  path = Canvas/Icon\nException = the skeleton "
      "data 'broken' is empty"));
}

TEST_F(UIResComTest, MissingAssetsOtherThanSpritesReachTheCallbackAsNullWithoutAMessageOfItsOwn) {
  auto* image = icon.AddComponent<engine::Image>();
  // The path does hold an asset, the texture that the raw image case loads, so this request fails
  // on the type and not on the path.
  setter->SetImageMaterialAsync("res/tex/avatar", image, RecordObject(), true);
  ASSERT_TRUE(Delivered(1));
  EXPECT_FALSE(deliveries[0].asset) << "a texture is no material";
  EXPECT_FALSE(image->GetMaterial());
  // Rules out only errors that mention UIResCom; a message from another layer would not fail the
  // test.
  EXPECT_FALSE(Logged(base::LogLevel::Error, "UIResCom"));
}

// The fixture sets the counter to 1 and the number is raised before it is taken, so the first
// setter asked gets 2 and the next 3. Asking again returns the stored tag.
TEST_F(UIResComTest, SettersAreTaggedWithTheProcesssNextNumberOnFirstUse) {
  auto* second = world().CreateNode("Other").AddComponent<UIResCom>();
  EXPECT_EQ(setter->GetTagName(), "2");
  EXPECT_EQ(second->GetTagName(), "3");
  EXPECT_EQ(setter->GetTagName(), "2");
  auto* image = icon.AddComponent<engine::Image>();
  setter->SetImageSpriteAsync("res/atlas/items", image, "sword", nullptr, true);
  // Read before any frame is stepped, while the request is still listed. It shows that a request
  // carries the tag of its setter.
  EXPECT_EQ(setter->Holding()._requests.at(0).request->tagName, "2");
}

}  // namespace
}  // namespace keel::test
