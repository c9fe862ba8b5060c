/*
 * Checks the toast messages from the static call that shows one to the return of its node to a
 * pool. Tips takes a node from free_list or copies the template, and a tween then lifts and fades
 * it. On landing the node is hidden and queued in free_list, while the list named all keeps every
 * node made.
 */
#include <gtest/gtest.h>

#include <string>

#include "ClientStatics.h"
#include "client/ui/TipsCom.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace keel::test {
namespace {

class ToastsTest : public ClientTest {
 protected:
  // The host stays inactive until the template, duration and ease are set, so the component first
  // becomes active with its fields in place. The template is hidden too, as only its copies are to
  // be seen.
  ToastsTest() {
    engine::Node& tmp = world().CreateRectNode("tip");
    tmp.AddComponent<engine::CanvasGroup>();
    world().CreateRectNode("content", &tmp).AddComponent<engine::Text>();
    tmp.SetActive(false);
    engine::Node& host = world().CreateRectNode("TipsCom");
    host.SetActive(false);
    tips = host.AddComponent<TipsCom>();
    tips->tmp = &tmp;
    tips->duration = 0.1f;
    tips->ease = engine::Ease::Linear;
    host.SetActive(true);
  }

  // Needs a child named "content" that has a Text, as the template built above does; neither
  // lookup is checked.
  static std::string TextOf(const engine::Node& toast) {
    return toast.Find("content")->GetComponent<engine::Text>()->GetText();
  }

  TipsCom* tips = nullptr;
};

TEST_F(ToastsTest, AToastRisesAndFadesThenReturnsToThePool) {
  TipsCom::Tips("saved");
  ASSERT_EQ(tips->all.size(), 1u);
  engine::Node& toast = *tips->all[0];
  EXPECT_TRUE(toast.ActiveSelf());
  EXPECT_EQ(TextOf(toast), "saved");
  EXPECT_EQ(toast.Parent(), &tips->GetNode());
  // Three frames of 0.02 s are 0.6 of the 0.1 s duration. With linear ease that is 360 of a 600
  // unit rise, and an alpha of 1 - 0.6 = 0.4.
  Step(3);
  EXPECT_NEAR(toast.GetRect()->AnchoredPosition().y, 360, 1e-3f);
  EXPECT_NEAR(toast.GetComponent<engine::CanvasGroup>()->Alpha(), 0.4f, 1e-5f);
  Step(2);
  EXPECT_FALSE(toast.ActiveSelf()) << "landed";
  ASSERT_EQ(tips->free_list.size(), 1u);
  EXPECT_EQ(tips->free_list[0].Get(), &toast);
}

TEST_F(ToastsTest, ToastsInFlightEachGetANodeAndTheFirstLandedIsReusedFirst) {
  TipsCom::Tips("one");
  // This frame gives "one" a head start, so it lands before the other two and is first in
  // free_list. That is why "four" must take all[0].
  Step(1);
  TipsCom::Tips("two");
  TipsCom::Tips("three");
  EXPECT_EQ(tips->all.size(), 3u);
  Step(10);
  EXPECT_EQ(tips->free_list.size(), 3u);
  engine::Node* first = tips->all[0].Get();
  TipsCom::Tips("four");
  EXPECT_EQ(tips->all.size(), 3u) << "steady use makes no new node";
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(TextOf(*first), "four");
  EXPECT_EQ(first->GetRect()->AnchoredPosition().y, 0) << "it starts from the origin again";
}

TEST_F(ToastsTest, DisposeReturnsTheShownToastsWhoseTweensTheRestartKilled) {
  TipsCom::Tips("one");
  TipsCom::Tips("two");
  // With the tweens gone, nothing would land these toasts any more, so Dispose itself has to hide
  // them and put them back.
  engine::Tweens::KillAll();
  TipsCom::Dispose();
  EXPECT_EQ(tips->free_list.size(), 2u);
  EXPECT_FALSE(tips->all[0]->ActiveSelf());
  EXPECT_FALSE(tips->all[1]->ActiveSelf());
}

TEST_F(ToastsTest, WithoutAHostOrATemplateNothingShowsAndTheCallIsLogged) {
  tips->tmp = nullptr;
  TipsCom::Tips("lost");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "TipsCom: the toast template tmp is missing"));
  // From here tips points to a destroyed component and must not be read; the remaining calls are
  // static and have to cope with having no host.
  world().DestroyImmediate(tips->GetNode());
  TipsCom::Tips("lost");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Tips: there is no TipsCom in the scene to show \"lost\""));
  TipsCom::Dispose();
}

}  // namespace
}  // namespace keel::test
