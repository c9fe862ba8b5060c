/*
 * Enter and exit are one fade run in opposite directions, alpha 0 to 1 and 1 to 0. The fade sets
 * the starting alpha at once and hands the rest to a tween, on the canvas group or the graphic as
 * isGroup decides. The duration is inherited.
 */
#include "client/ui/FadeInOutAnim.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(FadeInOutAnim, "FadeInOutAnim")
KEEL_REGISTER_HOTFIX(FadeInOutAnim, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(FadeInOutAnim, Hotfix0_PlayEnterAnim);
KEEL_REGISTER_HOTFIX(FadeInOutAnim, Hotfix0_PlayExitAnim);
KEEL_REGISTER_HOTFIX(FadeInOutAnim, Hotfix0_get_TargetGraphic);
KEEL_REGISTER_HOTFIX(FadeInOutAnim, Hotfix0_get_TargetCanvasGroup);
KEEL_REGISTER_HOTFIX(FadeInOutAnim, Hotfix0_Fade);

FadeInOutAnim::FadeInOutAnim() {
  KEEL_HOTFIX_CTOR(FadeInOutAnim, c_Hotfix0_ctor);
}

void FadeInOutAnim::DescribeFields(engine::FieldList& fields) {
  fields.Add("isGroup", &FadeInOutAnim::isGroup);
}

void FadeInOutAnim::PlayEnterAnim() {
  KEEL_HOTFIX(FadeInOutAnim, Hotfix0_PlayEnterAnim);
  Fade(0, 1);
}

void FadeInOutAnim::PlayExitAnim() {
  KEEL_HOTFIX(FadeInOutAnim, Hotfix0_PlayExitAnim);
  Fade(1, 0);
}

engine::Graphic* FadeInOutAnim::TargetGraphic() {
  KEEL_HOTFIX(FadeInOutAnim, Hotfix0_get_TargetGraphic);
  // A failed lookup is not remembered: while the reference is empty, each call searches the node
  // again, so a graphic added later is still found.
  if (!_graphic) _graphic = GetNode().GetComponent<engine::Graphic>();
  return _graphic.Get();
}

engine::CanvasGroup* FadeInOutAnim::TargetCanvasGroup() {
  KEEL_HOTFIX(FadeInOutAnim, Hotfix0_get_TargetCanvasGroup);
  if (!_canvasGroup) _canvasGroup = GetNode().GetComponent<engine::CanvasGroup>();
  // With isGroup off, a missing group is left missing and the getter returns null.
  if (!_canvasGroup && isGroup) {
    base::Log::Warning("", "Canvas group component is missing. Add automatically.");
    _canvasGroup = GetNode().AddComponent<engine::CanvasGroup>();
  }
  return _canvasGroup.Get();
}

void FadeInOutAnim::Fade(float from, float to) {
  KEEL_HOTFIX(FadeInOutAnim, Hotfix0_Fade, from, to);
  if (isGroup) {
    // Used without a null check because the getter adds a missing group while isGroup is on; the
    // two must change together.
    engine::CanvasGroup* group = TargetCanvasGroup();
    // The tween is passed only the end value, so the start has to be written before it begins.
    group->SetAlpha(from);
    engine::Tweens::Fade(*group, to, duration);
    return;
  }
  engine::Graphic* graphic = TargetGraphic();
  if (!graphic) {
    base::Log::Warning("FadeInOutAnim", "node '{0}' has no graphic to fade", GetNode().Name());
    return;
  }
  engine::Color color = graphic->GetColor();
  // Only the alpha is replaced, so the graphic keeps its tint.
  color.a = from;
  graphic->SetColor(color);
  engine::Tweens::Fade(*graphic, to, duration);
}
