/*
 * Slides a rect along one axis by its own width or height, using tweens on the anchored position.
 * PlayEnterAnim and PlayExitAnim both lead to Play, which computes two end positions from pivot
 * and size and runs between them, the exit being the enter reversed. The axis and direction come
 * from type.
 */
#include "client/ui/SlideInOutAnim.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SlideInOutAnim, "SlideInOutAnim")
KEEL_REGISTER_HOTFIX(SlideInOutAnim, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SlideInOutAnim, Hotfix0_PlayEnterAnim);
KEEL_REGISTER_HOTFIX(SlideInOutAnim, Hotfix0_PlayExitAnim);
KEEL_REGISTER_HOTFIX(SlideInOutAnim, Hotfix0_get_IsHorizontal);
KEEL_REGISTER_HOTFIX(SlideInOutAnim, Hotfix0_Play);

SlideInOutAnim::SlideInOutAnim() {
  KEEL_HOTFIX_CTOR(SlideInOutAnim, c_Hotfix0_ctor);
}

void SlideInOutAnim::DescribeFields(engine::FieldList& fields) {
  fields.Add("type", &SlideInOutAnim::type);
}

void SlideInOutAnim::PlayEnterAnim() {
  KEEL_HOTFIX(SlideInOutAnim, Hotfix0_PlayEnterAnim);
  Play(false);
}

void SlideInOutAnim::PlayExitAnim() {
  KEEL_HOTFIX(SlideInOutAnim, Hotfix0_PlayExitAnim);
  Play(true);
}

bool SlideInOutAnim::IsHorizontal() {
  KEEL_HOTFIX(SlideInOutAnim, Hotfix0_get_IsHorizontal);
  return type == AnimType::Right || type == AnimType::Left;
}

void SlideInOutAnim::Play(bool isExit) {
  KEEL_HOTFIX(SlideInOutAnim, Hotfix0_Play, isExit);
  engine::RectTransform* rect = rectTransform();
  if (!rect) {
    base::Log::Warning("SlideInOutAnim", "node '{0}' is no rect node", GetNode().Name());
    return;
  }
  // Comes before the early returns below, so an earlier slide is stopped even when the requested
  // one is switched off.
  engine::Tweens::Kill(*rect);
  const bool horizontal = IsHorizontal();
  const float size = horizontal ? rect->Size().x : rect->Size().y;
  const float pivot = horizontal ? rect->Pivot().x : rect->Pivot().y;
  // P lies outside the edge for Right and Top, Q outside for Left and Bottom.
  const float p = pivot * size;
  // With width 200 and pivot 0.5, p is 100 and q is -100: at p the rect's left edge lies on its
  // anchor, at q its right edge. Right therefore enters from 100 to -100 and exits from -100 to
  // 100.
  const float q = (pivot - 1) * size;
  const bool fromP = type == AnimType::Right || type == AnimType::Top;
  const float enterFrom = fromP ? p : q;
  const float enterTo = fromP ? q : p;
  const float from = isExit ? enterTo : enterFrom;
  const float to = isExit ? enterFrom : enterTo;
  auto setAxis = [&](float value) {
    engine::Vector2 position = rect->AnchoredPosition();
    (horizontal ? position.x : position.y) = value;
    rect->SetAnchoredPosition(position);
  };
  // With the exit switched off, the rect stays where it is and the node stays active.
  if (isExit && !exit) return;
  // With the enter switched off, the rect still has to reach its final place, so it jumps there.
  if (!isExit && !enter) {
    setAxis(to);
    return;
  }
  setAxis(from);
  engine::TweenHandle slide = horizontal ? engine::Tweens::AnchorPosX(*rect, to, duration)
                                         : engine::Tweens::AnchorPosY(*rect, to, duration);
  if (isExit && autoPlay) {
    // The callback runs after the slide, when the node may be gone, so it holds a Ref and checks
    // it.
    const engine::Ref<engine::Node> node(&GetNode());
    slide.OnComplete([node] {
      if (node) node->SetActive(false);
    });
  }
}
