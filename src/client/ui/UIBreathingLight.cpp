/*
 * Fades a graphic's alpha down and up in an endless sequence. Enabling the component starts it if
 * autoPlay is set, disabling it stops it either way, and both can also be called directly. Play
 * relies on Stop to end the previous sequence and on LightGraphic for its target; _tween holds the
 * sequence between calls.
 */
#include "client/ui/UIBreathingLight.h"

#include "base/Log.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIBreathingLight, "UIBreathingLight")
KEEL_REGISTER_HOTFIX(UIBreathingLight, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIBreathingLight, Hotfix0_OnEnable);
KEEL_REGISTER_HOTFIX(UIBreathingLight, Hotfix0_OnDisable);
KEEL_REGISTER_HOTFIX(UIBreathingLight, Hotfix0_Play);
KEEL_REGISTER_HOTFIX(UIBreathingLight, Hotfix0_Stop);
KEEL_REGISTER_HOTFIX(UIBreathingLight, Hotfix0_get_LightGraphic);

UIBreathingLight::UIBreathingLight() {
  KEEL_HOTFIX_CTOR(UIBreathingLight, c_Hotfix0_ctor);
}

void UIBreathingLight::DescribeFields(engine::FieldList& fields) {
  fields.Add("duration", &UIBreathingLight::duration);
  fields.Add("minAlpha", &UIBreathingLight::minAlpha);
  fields.Add("maxAlpha", &UIBreathingLight::maxAlpha);
  fields.Add("autoPlay", &UIBreathingLight::autoPlay);
}

void UIBreathingLight::OnEnable() {
  KEEL_HOTFIX(UIBreathingLight, Hotfix0_OnEnable);
  if (autoPlay) Play();
}

void UIBreathingLight::OnDisable() {
  KEEL_HOTFIX(UIBreathingLight, Hotfix0_OnDisable);
  Stop();
}

engine::Graphic* UIBreathingLight::LightGraphic() {
  KEEL_HOTFIX(UIBreathingLight, Hotfix0_get_LightGraphic);
  // Looked up on first use, and again whenever the kept reference is empty.
  if (!_graphic) _graphic = GetNode().GetComponent<engine::Graphic>();
  return _graphic.Get();
}

void UIBreathingLight::Play() {
  KEEL_HOTFIX(UIBreathingLight, Hotfix0_Play);
  // Without this a second Play would leave two sequences fading one graphic, and _tween could
  // reach only the later one.
  Stop();
  engine::Graphic* graphic = LightGraphic();
  if (!graphic) {
    base::Log::Warning("UIBreathingLight", "node '{0}' has no graphic", GetNode().Name());
    return;
  }
  engine::Color color = graphic->GetColor();
  color.a = maxAlpha;
  graphic->SetColor(color);
  // The cycle ends at maxAlpha, where it began, so the loop has no jump; -1 repeats it without
  // end. With the defaults alpha goes 1 to 0 to 1 in 2 units of time.
  _tween = engine::Tweens::Sequence()
               .Append(engine::Tweens::Fade(*graphic, minAlpha, duration))
               .Append(engine::Tweens::Fade(*graphic, maxAlpha, duration))
               .SetLoops(-1);
}

void UIBreathingLight::Stop() {
  KEEL_HOTFIX(UIBreathingLight, Hotfix0_Stop);
  // Play comes through here before any sequence exists, so the handle may be empty. The alpha is
  // not reset here; the next Play does that.
  _tween.Kill();
  _tween = {};
}
