/*
 * Builds the enter and exit animations as one tween sequence on the node's transform.
 * PlayEnterAnim and PlayExitAnim both lead to Play, which stops what is running, sets the starting
 * scale and appends the delay, the bounce and the final tween as configured. EnterDuration and
 * ExitDuration add up those same steps, so a change to the sequence in Play has to be made there
 * too.
 */
#include "client/ui/ScaleInOutAnim.h"

#include <limits>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ScaleInOutAnim, "ScaleInOutAnim")
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, Hotfix0_get_EnterDuration);
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, Hotfix0_get_ExitDuration);
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, Hotfix0_PlayEnterAnim);
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, Hotfix0_PlayExitAnim);
KEEL_REGISTER_HOTFIX(ScaleInOutAnim, Hotfix0_Play);

ScaleInOutAnim::ScaleInOutAnim() {
  KEEL_HOTFIX_CTOR(ScaleInOutAnim, c_Hotfix0_ctor);
}

void ScaleInOutAnim::DescribeFields(engine::FieldList& fields) {
  fields.Add("axisType", &ScaleInOutAnim::axisType);
  fields.Add("scaleInit", &ScaleInOutAnim::scaleInit);
  fields.Add("scaleEnd", &ScaleInOutAnim::scaleEnd);
  fields.Add("enableBounce", &ScaleInOutAnim::enableBounce);
  fields.Add("bounceScale", &ScaleInOutAnim::bounceScale);
  fields.Add("bounceDuration", &ScaleInOutAnim::bounceDuration);
  fields.Add("enterDelay", &ScaleInOutAnim::enterDelay);
}

float ScaleInOutAnim::EnterDuration() {
  KEEL_HOTFIX(ScaleInOutAnim, Hotfix0_get_EnterDuration);
  if (!enter) return 0;
  // With duration 0.3, a bounce of 0.1 and a delay of 0.2 this gives 0.6; ExitDuration gives 0.4,
  // having no delay.
  return duration + (enableBounce ? bounceDuration : 0) + enterDelay;
}

float ScaleInOutAnim::ExitDuration() {
  KEEL_HOTFIX(ScaleInOutAnim, Hotfix0_get_ExitDuration);
  if (!exit) return 0;
  return duration + (enableBounce ? bounceDuration : 0);
}

void ScaleInOutAnim::PlayEnterAnim() {
  KEEL_HOTFIX(ScaleInOutAnim, Hotfix0_PlayEnterAnim);
  Play(false);
}

void ScaleInOutAnim::PlayExitAnim() {
  KEEL_HOTFIX(ScaleInOutAnim, Hotfix0_PlayExitAnim);
  Play(true);
}

// The axes not chosen are set to 1, not left as they were: AxisX with scale 0 gives (0, 1, 1).
engine::Vector3 ScaleInOutAnim::AlongAxes(float scale) const {
  switch (axisType) {
    case ScaleAxis::AxisX:
      return {scale, 1, 1};
    case ScaleAxis::AxisY:
      return {1, scale, 1};
    case ScaleAxis::AxisZ:
      return {1, 1, scale};
    case ScaleAxis::Uniform:
      break;
  }
  return {scale, scale, scale};
}

void ScaleInOutAnim::Play(bool isExit) {
  KEEL_HOTFIX(ScaleInOutAnim, Hotfix0_Play, isExit);
  // Both the old sequence and other tweens on this transform are stopped, or they would go on
  // writing the scale against the new one.
  _sequence.Kill();
  _sequence = {};
  engine::Transform& transform = GetTransform();
  engine::Tweens::Kill(transform);
  const engine::Vector3 from = AlongAxes(isExit ? scaleEnd : scaleInit);
  const engine::Vector3 to = AlongAxes(isExit ? scaleInit : scaleEnd);
  if (isExit && !exit) return;
  // An unwanted enter still jumps to the end scale, while an unwanted exit leaves the scale alone.
  if (!isExit && !enter) {
    transform.SetLocalScale(to);
    return;
  }
  // Set at once, so that the node already has its starting scale during the delay.
  transform.SetLocalScale(from);
  _sequence = engine::Tweens::Sequence();
  // A zero or negative delay adds no interval. With the default bounce, entering then goes from 0
  // to 1.2 in 0.1 and on to 1 over duration.
  if (!isExit && enterDelay > std::numeric_limits<float>::denorm_min()) _sequence.AppendInterval(enterDelay);
  if (enableBounce)
    _sequence.Append(engine::Tweens::Scale(transform, AlongAxes(bounceScale), bounceDuration));
  _sequence.Append(engine::Tweens::Scale(transform, to, duration));
}
