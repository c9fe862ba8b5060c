/*
 * Checks where a popup lands beside its target, how far a strip can be dragged, and how animations
 * are started by name. The alignment tests build a zone, a popup and a target through the fixture,
 * align, and then compare the popup's rect in zone space, because aligning also rewrites the pivot
 * and the position alone does not tell where the popup lies. The drag tests run a frame before
 * they read the bounds. The suite at the end adds a case for the shared hook test.
 */
#include <gtest/gtest.h>

#include "ClientStatics.h"
#include "HotfixCases.h"
#include "client/ui/AlignClamp.h"
#include "client/ui/DragCom.h"
#include "client/ui/PlayActionCom.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/input/PointerEventData.h"

namespace keel::test {
namespace {

using PopupAndActionsTest = ClientTest;

// A 1000 × 600 safe zone centred on the origin, a popup in it and a 50 × 50 target at `at` in it.
class AlignClampTest : public ClientTest {
 protected:
  // Call this before Target: it creates the zone that the target is then parented to. The popup
  // gets its parent and size before AlignClamp is added, since the component looks for a rect
  // parent when it wakes.
  AlignClamp& Popup(engine::Vector2 size) {
    zone_ = &world().CreateRectNode("zone");
    zone_->GetRect()->SetSizeDelta({1000, 600});
    engine::Node& popup = world().CreateRectNode("popup", zone_);
    popup.GetRect()->SetSizeDelta(size);
    return *popup.AddComponent<AlignClamp>();
  }
  engine::RectTransform& Target(engine::Vector2 at) {
    engine::Node& node = world().CreateRectNode("target", zone_);
    node.GetRect()->SetSizeDelta({50, 50});
    node.GetRect()->SetAnchoredPosition(at);
    return *node.GetRect();
  }
  // The popup's rect in the zone's space.
  static engine::Rect Placed(const AlignClamp& c) {
    // LocalRect is measured from the pivot, so adding the position moves it into the zone's space.
    // A 200 x 100 popup with pivot (1, 0) at (300, -200) has a local rect starting at (-200, 0),
    // which gives x 100 to 300 and y -200 to -100.
    const engine::RectTransform& r = *c._rectTransform;
    const engine::Rect local = r.LocalRect();
    const engine::Vector3 p = r.LocalPosition();
    return {p.x + local.x, p.y + local.y, local.width, local.height};
  }

  engine::Node* zone_ = nullptr;
};

TEST_F(AlignClampTest, ATargetInTheLowerRightOpensThePopupUpAndToTheLeft) {
  AlignClamp& popup = Popup({200, 100});
  engine::RectTransform& target = Target({300, -200});
  // The target is set by hand so that the two helper steps can be checked on their own before
  // AlignWith runs the whole path.
  popup._target = &target;
  EXPECT_EQ(popup.CheckQuadrant(), (engine::Vector2{300, -200}));
  // A positive x picks the right edge as pivot and a negative y picks the bottom edge. The popup
  // then grows from the target back towards the centre of the zone.
  EXPECT_EQ(popup.Quadrant2Pivot(), (engine::Vector2{1, 0}));
  popup.AlignWith(&target);
  EXPECT_EQ(popup._rectTransform->Pivot(), (engine::Vector2{1, 0}));
  const engine::Rect placed = Placed(popup);
  EXPECT_FLOAT_EQ(placed.XMax(), 300);
  EXPECT_FLOAT_EQ(placed.YMin(), -200);
}

TEST_F(AlignClampTest, APopupThatSticksOutIsPushedInAndItsPivotMarksTheTarget) {
  AlignClamp& popup = Popup({700, 100});
  engine::RectTransform& target = Target({100, 0});
  popup.AlignWith(&target);
  const engine::Rect placed = Placed(popup);
  // With its right edge on the target at 100, the 700 wide popup would start at -600, which is 100
  // beyond the zone's left edge. It is pushed right by 100 and spans -500 to 200.
  EXPECT_NEAR(placed.XMin(), -500, 1e-3);
  // The target at 100 now lies 600 units from the popup's left edge, so the pivot becomes 600 /
  // 700, the same as 1 - 100 / 700.
  EXPECT_NEAR(popup._rectTransform->Pivot().x, 1 - 100.0f / 700, 1e-5);
  EXPECT_NEAR(popup._rectTransform->LocalPosition().x, 100, 1e-3) << "the pivot lies on the target";
}

TEST_F(AlignClampTest, AnOffCentreTargetPivotAlignsWithTheTargetsCentre) {
  AlignClamp& popup = Popup({200, 100});
  engine::RectTransform& target = Target({300, -200});
  target.SetPivot({0, 0});  // its centre is now 25 units right of and above its position
  popup.AlignWith(&target);
  const engine::Rect placed = Placed(popup);
  // The centre is at 300 + 25 = 325 and -200 + 25 = -175, and the popup's corner goes there
  // instead of to the target's position.
  EXPECT_FLOAT_EQ(placed.XMax(), 325);
  EXPECT_FLOAT_EQ(placed.YMin(), -175);
}

TEST_F(AlignClampTest, APopupWithoutWidthKeepsItsPivotOnThatAxis) {
  AlignClamp& popup = Popup({0, 100});
  popup.AlignWith(&Target({-520, 200}));  // beyond the left edge: the clamp shifts it
  const engine::Vector2 pivot = popup._rectTransform->Pivot();
  // A pivot is a fraction of the width, and a width of 0 has no such fraction. The x pivot
  // therefore stays at the 0 chosen for a target on the left, while the position still moves from
  // -520 to -500.
  EXPECT_EQ(pivot.x, 0);
  EXPECT_EQ(pivot.y, 1);
  EXPECT_FLOAT_EQ(popup._rectTransform->LocalPosition().x, -500);
}

TEST_F(AlignClampTest, WithoutATargetThePopupIsOnlyKeptInside) {
  AlignClamp& popup = Popup({200, 100});
  popup._rectTransform->SetLocalPosition({900, 0, 0});
  popup.AlignWith(nullptr);
  EXPECT_FLOAT_EQ(Placed(popup).XMax(), 500);
}

TEST_F(PopupAndActionsTest, AlignClampWithoutARectParentLogsAndStaysPut) {
  auto* popup = world().CreateRectNode("alone").AddComponent<AlignClamp>();
  EXPECT_TRUE(Logged(base::LogLevel::Error, "AlignClamp: OnWake: alone has no rect parent"));
  // Without a parent rect there is nothing to clamp against, so the shift is zero.
  EXPECT_EQ(popup->Clamp(), (engine::Vector2{0, 0}));
}

TEST_F(PopupAndActionsTest, DragComMovesByHalfItsWidthEitherWay) {
  engine::Node& node = world().CreateRectNode("strip");
  node.GetRect()->SetSizeDelta({1000, 100});
  auto* drag = node.AddComponent<DragCom>();
  drag->validx = true;
  // The bounds are read after a frame has run. They are centred on zero and as wide as the strip:
  // 1000 wide gives -500 to 500.
  Step();
  EXPECT_FLOAT_EQ(drag->bound.x, -500);
  EXPECT_FLOAT_EQ(drag->bound.width, 1000);
  drag->OnMove(-800, 40);
  // A move of -800 is cut off at the lower bound.
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().x, -500);
  EXPECT_FLOAT_EQ(node.GetTransform().LocalPosition().y, 0) << "validy is off";
  engine::PointerEventData e;
  e.delta = {10, 0};
  drag->OnEndDrag(e);
  Step();
  // The strip keeps gliding after the release: of the last delta of 10, the next frame applies
  // 9.7, starting from -500.
  EXPECT_NEAR(node.GetTransform().LocalPosition().x, -500 + 9.7f, 1e-4);
}

TEST_F(PopupAndActionsTest, AnAdaptiveDragComScalesItsWidthToTheScreen) {
  world().App().Facts().screenWidth = 1080;
  world().App().Facts().screenHeight = 2340;
  engine::Node& node = world().CreateRectNode("strip");
  node.GetRect()->SetSizeDelta({1000, 100});
  auto* drag = node.AddComponent<DragCom>();
  drag->adaptive = true;
  Step();
  // The factor is 1280 / 1560 * 2340 / 1080 = 1.7778, so the width of 1000 becomes about 1777.8.
  // Taking off 750 leaves a range of about 1027.8, which again lies half on either side of zero.
  const float width = 1000 * (1280.0f / 1560 * 2340 / 1080) - 750;
  EXPECT_NEAR(drag->bound.width, width, 1e-2);
  EXPECT_NEAR(drag->bound.x, -width / 2, 1e-2);
}

TEST_F(PopupAndActionsTest, PlayActionComPlaysByNameAndLogsWhatIsMissing) {
  engine::Node& node = world().CreateNode("actor");
  auto* action = node.AddComponent<PlayActionCom>();
  // Both calls come before the node has an animator or an animation, so each must log its own
  // error and return.
  action->PlayAnimator("jump");
  action->PlayAnimation("");
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Animator not exist！！！"));
  EXPECT_TRUE(Logged(base::LogLevel::Error, "Animation not exist！！！"));
  auto* animator = node.AddComponent<engine::Animator>();
  auto* animation = node.AddComponent<engine::LegacyAnimation>();
  animation->AddClip("wave");
  // The default is named before its clip is added, and "wave" is added first. An empty name must
  // therefore play the clip named as default and not the first one in the list.
  animation->SetDefaultClip("idle");
  animation->AddClip("idle");
  action->PlayAnimator("jump");
  EXPECT_EQ(animator->CurrentState(), "jump");
  action->PlayAnimation("wave");
  EXPECT_EQ(animation->Playing(), "wave");
  action->PlayAnimation("");
  EXPECT_EQ(animation->Playing(), "idle");
}

// The call is wrapped in a lambda because parameter values are built when tests are registered,
// before a fixture exists. For the same reason it takes the world from World::Current() and not
// from the fixture's world().
INSTANTIATE_TEST_SUITE_P(PopupSlots, HotfixHookTest,
                         ::testing::Values(HookCase{"AlignClamp", "__Hotfix0_Clamp", engine::Vector2{3, 4},
                                                    Returns<engine::Vector2>([] {
                                                      auto& zone =
                                                          engine::World::Current().CreateRectNode("zone");
                                                      auto& popup = engine::World::Current().CreateRectNode(
                                                          "popup", &zone);
                                                      return popup.AddComponent<AlignClamp>()->Clamp();
                                                    })}),
                         HookCaseName);

}  // namespace
}  // namespace keel::test
