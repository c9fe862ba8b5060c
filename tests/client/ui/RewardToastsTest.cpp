/*
 * Sends rewards through the static TipsComReward::Tips and inspects the toasts that appear under
 * the host. A call takes a landed toast from free_list or clones the template tmp, fills in the
 * icon or name and the count according to the type, and lets the toast rise. After landing, a
 * toast goes back to the list, so the tests use Step to decide whether the next call reuses a
 * node. The last test removes parts one after another and checks that each loss is logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/resources/HoldersFixture.h"
#include "client/ui/Gradient.h"
#include "client/ui/TipsComReward.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

// A reward host whose template carries the item icon, the rune icon, the hero name (a text with a
// gradient) and the count; the icons come from a real atlas bundle.
class RewardToastsTest : public HoldersTest {
 protected:
  RewardToastsTest() {
    tmp.AddComponent<engine::CanvasGroup>();
    world().CreateRectNode("daoju", &tmp).AddComponent<engine::Image>();
    world().CreateRectNode("fuwen", &tmp).AddComponent<engine::Image>();
    engine::Node& name = world().CreateRectNode("heroname", &tmp);
    name.AddComponent<engine::Text>();
    name.AddComponent<Gradient>();
    world().CreateRectNode("des2", &tmp).AddComponent<engine::Text>();
    // The template stays hidden; a toast shows because Tips activates it.
    tmp.SetActive(false);
    engine::Node& host = world().CreateRectNode("Rewards");
    // The host is inactive while the component is added, so that the template, duration and ease
    // are set before it wakes at the end of the constructor.
    host.SetActive(false);
    rewards = host.AddComponent<TipsComReward>();
    rewards->tmp = &tmp;
    rewards->duration = 0.1f;
    rewards->ease = engine::Ease::Linear;
    host.SetActive(true);
  }

  // The toast shown last: the host's newest child.
  engine::Node& Shown() {
    // At least one toast must exist, otherwise the index would wrap below zero. A reused toast
    // need not be the newest child, which is why the reuse test keeps its own reference to the
    // first one.
    engine::Node& host = rewards->GetNode();
    return *host.Child(host.ChildCount() - 1);
  }
  static bool Active(engine::Node& toast, const char* child) { return toast.Find(child)->ActiveSelf(); }
  static std::string TextAt(engine::Node& toast, const char* child) {
    // The child must exist and carry a Text, since neither lookup is checked. After "des2" is
    // destroyed in the template, new toasts cannot be asked for their count.
    return toast.Find(child)->GetComponent<engine::Text>()->GetText();
  }
  static std::string SpriteAt(engine::Node& toast, const char* child) {
    const auto& sprite = toast.Find(child)->GetComponent<engine::Image>()->GetSprite();
    return sprite ? sprite->Name() : std::string("(none)");
  }

  // Created by its initializer, so the node already exists when the constructor body adds the
  // template's parts to it.
  engine::Node& tmp = world().CreateRectNode("reward");
  TipsComReward* rewards = nullptr;
};

TEST_F(RewardToastsTest, ItemsAndRunesShowTheirIconFromTheAtlasAndTheCount) {
  struct Case {
    int type;
    const char* image;
    std::uint64_t num;
    const char* icon;
    const char* hiddenIcon;
    const char* count;
  };
  const std::vector<Case> cases = {
      {3, "sword", 12, "daoju", "fuwen", "x12"},
      {2, "shield", 12345678901234ull, "fuwen", "daoju", "x12345678901234"},
  };
  for (const Case& c : cases) {
    // No frame passes between the two cases, so the first toast is still in flight and the second
    // gets a node of its own.
    TipsComReward::Tips(c.image, c.type, c.num, "res/atlas/items");
    engine::Node& toast = Shown();
    EXPECT_TRUE(toast.ActiveSelf()) << c.type;
    EXPECT_TRUE(Active(toast, c.icon)) << c.type;
    EXPECT_FALSE(Active(toast, c.hiddenIcon)) << c.type;
    EXPECT_FALSE(Active(toast, "heroname")) << c.type;
    EXPECT_EQ(SpriteAt(toast, c.icon), c.image) << "loaded synchronously, type " << c.type;
    EXPECT_EQ(TextAt(toast, "des2"), c.count) << c.type;
  }
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(RewardToastsTest, AHeroNameShowsInAGradientForTwoColoursAndInAColourTagForOne) {
  struct Case {
    const char* colour;
    bool gradient;
    const char* text;
  };
  // Exactly two colours joined by an underscore make a gradient. One colour, or three, goes into
  // the colour tag as the whole string, unsplit.
  const std::vector<Case> cases = {
      {"ff0000_0000ff", true, "Arthur"},
      {"ff0000", false, "<color=#ff0000>Arthur</color>"},
      {"ff0000_00ff00_0000ff", false, "<color=#ff0000_00ff00_0000ff>Arthur</color>"},
  };
  for (const Case& c : cases) {
    TipsComReward::Tips("Arthur", 1, 3, c.colour);
    engine::Node& toast = Shown();
    auto* gradient = toast.Find("heroname")->GetComponent<Gradient>();
    // The later cases run on the node that the first one left with its gradient on, so this also
    // checks that the gradient is switched off again.
    EXPECT_EQ(gradient->Enabled(), c.gradient) << c.colour;
    EXPECT_EQ(TextAt(toast, "heroname"), c.text) << c.colour;
    EXPECT_TRUE(Active(toast, "heroname"));
    EXPECT_FALSE(Active(toast, "daoju"));
    EXPECT_FALSE(Active(toast, "fuwen"));
    EXPECT_EQ(TextAt(toast, "des2"), "x3");
    if (c.gradient) {
      EXPECT_EQ(gradient->topColor, (engine::Color32{255, 0, 0, 255})) << "the first colour is the top";
      EXPECT_EQ(gradient->bottomColor, (engine::Color32{0, 0, 255, 255}));
    }
    Step(10);  // landed: the next case reuses the node
  }
  // One child after three calls shows that the landed toast was reused each time.
  EXPECT_EQ(rewards->GetNode().ChildCount(), 1u);
  EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(RewardToastsTest, AnUnknownTypeOnlyFliesAndLandedToastsAreReusedFirstInFirstOut) {
  TipsComReward::Tips("Arthur", 1, 3, "ff0000");
  engine::Node& first = Shown();
  // The head start of one frame makes the first toast land before the second, which fixes their
  // order in free_list.
  Step(1);
  TipsComReward::Tips("sword", 3, 1, "res/atlas/items");
  EXPECT_EQ(rewards->GetNode().ChildCount(), 2u) << "a toast in flight is not reused";
  Step(10);
  // An assertion that stops the test, because the next line indexes the list.
  ASSERT_EQ(rewards->free_list.size(), 2u);
  EXPECT_EQ(rewards->free_list[0].Get(), &first);

  // Type 9 matches no known kind. The call still takes the front toast from the list, which keeps
  // the name and count of its earlier flight.
  TipsComReward::Tips("ignored", 9, 5, "ignored");
  EXPECT_EQ(rewards->GetNode().ChildCount(), 2u);
  EXPECT_TRUE(first.ActiveSelf()) << "the first to land flies again";
  EXPECT_EQ(TextAt(first, "des2"), "x3") << "an unknown type changes no child";
  EXPECT_TRUE(Active(first, "heroname"));
  // The reused toast starts again from the bottom, not from where it landed.
  EXPECT_EQ(first.GetRect()->AnchoredPosition().y, 0);
  Step(3);
  EXPECT_GT(first.GetRect()->AnchoredPosition().y, 0) << "it still rises";
}

TEST_F(RewardToastsTest, MissingPartsAreLoggedAndTheToastStillFlies) {
  // The part is removed from the template, so toasts cloned from now on lack it.
  world().DestroyImmediate(*tmp.Find("des2"));
  TipsComReward::Tips("sword", 3, 1, "res/atlas/items");
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "UIUtil.FindTransform tf is null, root = Rewards/reward(Clone) path = \"des2\" \n"));
  // The missing count does not stop the rest: the icon is set and the toast is shown.
  EXPECT_EQ(SpriteAt(Shown(), "daoju"), "sword");
  EXPECT_TRUE(Shown().ActiveSelf());
  log().Clear();

  world().DestroyImmediate(*tmp.Find("heroname")->GetComponent<Gradient>());
  Step(10);
  // Emptying the list forces a new clone. Otherwise the landed toast, which still has its
  // gradient, would be used again.
  rewards->free_list.clear();
  TipsComReward::Tips("Arthur", 1, 3, "ff0000_0000ff");
  EXPECT_EQ(TextAt(Shown(), "heroname"), "Arthur") << "the name shows without its gradient";
  EXPECT_TRUE(Logged(base::LogLevel::Error,
                     "Component 《 Gradient 》 is not find, tf path = Rewards/reward(Clone)/heroname\n"));
  EXPECT_EQ(ErrorCount(), 2u) << "the missing gradient once, the missing count once";
  log().Clear();

  rewards->tmp = nullptr;
  Step(10);
  // A landed toast could be shown without the template, so the list must be empty for the missing
  // template to matter.
  rewards->free_list.clear();
  TipsComReward::Tips("sword", 3, 1, "res/atlas/items");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "TipsComReward: the toast template tmp is missing"));

  // With the host gone, the static call has no component to go to, and it logs the name it was
  // asked to show.
  world().DestroyImmediate(rewards->GetNode());
  TipsComReward::Tips("sword", 3, 1, "res/atlas/items");
  EXPECT_TRUE(
      Logged(base::LogLevel::Error, "Tips: there is no TipsComReward in the scene to show \"sword\""));
}

}  // namespace
}  // namespace keel::test
