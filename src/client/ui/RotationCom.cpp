/*
 * Turns a node about z over process_time seconds. RunTo records the start angle, the distance and
 * the start time and sets bvalid; the fixed step then computes the angle from these until progress
 * reaches 1, clears bvalid and raises the callbacks. The other calls set the angle at once or
 * build on RunTo.
 */
#include "client/ui/RotationCom.h"

#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/math/Quaternion.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RotationCom, "RotationCom")
KEEL_REGISTER_HOTFIX(RotationCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_Revert);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_SetOriginal);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(RotationCom, Hotfix0_OnFixedStep);

RotationCom::RotationCom() {
  KEEL_HOTFIX_CTOR(RotationCom, c_Hotfix0_ctor);
}

void RotationCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("bvalid", &RotationCom::bvalid);
  fields.Add("delay_time", &RotationCom::delay_time);
  fields.Add("process_time", &RotationCom::process_time);
  fields.Add("target_rot", &RotationCom::target_rot);
  fields.Add("original_rot", &RotationCom::original_rot);
}

// Writes the whole world rotation, so the angles about x and y become 0.
void RotationCom::TurnTo(float degrees) {
  GetTransform().SetRotation(engine::Quaternion::Euler({0, 0, degrees}));
}

void RotationCom::RunTo(float tz, float delay) {
  KEEL_HOTFIX(RotationCom, Hotfix0_RunTo, tz, delay);
  z_begin = GetTransform().EulerAngles().z;
  // Signed and not reduced to the shorter way: from 350 to 10 the node turns back by 340 degrees.
  z_dis = tz - z_begin;
  bdelay = delay != 0;
  time_begin = static_cast<float>(GetWorld().GetTime().time) + delay;
  time_end = time_begin + process_time;
  bvalid = true;
}

void RotationCom::FromTo(float fz, float tz, float delay) {
  KEEL_HOTFIX(RotationCom, Hotfix0_FromTo, fz, tz, delay);
  // Has to come first, because RunTo reads its start angle from the transform.
  TurnTo(fz);
  RunTo(tz, delay);
}

void RotationCom::Revert() {
  KEEL_HOTFIX(RotationCom, Hotfix0_Revert);
  // Leaves bvalid alone, so a run under way goes on from its own recorded angles.
  TurnTo(original_rot);
}

void RotationCom::SetOriginal(float z, bool revert) {
  KEEL_HOTFIX(RotationCom, Hotfix0_SetOriginal, z, revert);
  original_rot = z;
  if (revert) Revert();
}

void RotationCom::OnStart() {
  KEEL_HOTFIX(RotationCom, Hotfix0_OnStart);
  // A bvalid saved as true makes the component start by itself.
  if (bvalid) RunTo(target_rot, delay_time);
}

void RotationCom::OnFixedStep() {
  KEEL_HOTFIX(RotationCom, Hotfix0_OnFixedStep);
  if (!bvalid) return;
  const float now = static_cast<float>(GetWorld().GetTime().fixedTime);
  if (!timed_run::Started(bdelay, time_begin, now)) return;
  const float progress = timed_run::Progress(time_begin, now, process_time);
  // From 30 to 90, a progress of 0.5 gives 60.
  TurnTo(z_begin + z_dis * progress);
  if (progress < 1) return;
  // Cleared before the callbacks, so that a run started by one of them is not cancelled here.
  bvalid = false;
  CallBack();
}
