/*
 * Moves the node in local x and y along a straight line timed by the world clock. RunTo records
 * the start point, the distance and the start time, and OnUpdate works out each position from
 * these until progress reaches 1. The inherited valid flag marks a run as active between the two.
 */
#include "client/ui/PositionCom.h"

#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(PositionCom, "PositionCom")
KEEL_REGISTER_HOTFIX(PositionCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_Revert);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_SetOriginal);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(PositionCom, Hotfix0_OnUpdate);

PositionCom::PositionCom() {
  KEEL_HOTFIX_CTOR(PositionCom, c_Hotfix0_ctor);
}

void PositionCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("process_time", &PositionCom::process_time);
  fields.Add("target_pos", &PositionCom::target_pos);
  fields.Add("original_pos", &PositionCom::original_pos);
  fields.Add("runstart", &PositionCom::runstart);
  fields.Add("runstart_delayTime", &PositionCom::runstart_delayTime);
  fields.Add("delayTime", &PositionCom::delayTime);
}

void PositionCom::RunTo(float tx, float ty, float delay) {
  KEEL_HOTFIX(PositionCom, Hotfix0_RunTo, tx, ty, delay);
  // The run starts where the node stands now, so calling RunTo during a run replaces it without a
  // jump.
  const engine::Vector3 position = GetTransform().LocalPosition();
  x_begin = position.x;
  y_begin = position.y;
  x_dis = tx - x_begin;
  y_dis = ty - y_begin;
  bdelay = delay != 0;
  time_begin = static_cast<float>(GetWorld().GetTime().time) + delay;
  time_end = time_begin + process_time;
  valid = true;
}

void PositionCom::FromTo(float fx, float fy, float tx, float ty, float delay) {
  KEEL_HOTFIX(PositionCom, Hotfix0_FromTo, fx, fy, tx, ty, delay);
  // Must come before RunTo, which reads the position as its start; z becomes 0 here, and the run
  // then leaves z alone.
  GetTransform().SetLocalPosition({fx, fy, 0});
  RunTo(tx, ty, delay);
}

void PositionCom::Revert() {
  KEEL_HOTFIX(PositionCom, Hotfix0_Revert);
  GetTransform().SetLocalPosition(original_pos);
}

void PositionCom::SetOriginal(float x, float y, bool revert) {
  KEEL_HOTFIX(PositionCom, Hotfix0_SetOriginal, x, y, revert);
  original_pos = {x, y, 0};
  if (revert) Revert();
}

void PositionCom::OnStart() {
  KEEL_HOTFIX(PositionCom, Hotfix0_OnStart);
  if (runstart) RunTo(target_pos.x, target_pos.y, runstart_delayTime);
}

void PositionCom::OnUpdate() {
  KEEL_HOTFIX(PositionCom, Hotfix0_OnUpdate);
  if (!valid) return;
  const float now = static_cast<float>(GetWorld().GetTime().time);
  if (!timed_run::Started(bdelay, time_begin, now)) return;
  const float progress = timed_run::Progress(time_begin, now, process_time);
  engine::Transform& transform = GetTransform();
  // Computed from the start, not from the last frame, so rounding errors do not add up: from x 20
  // to 100, x_dis is 80 and progress 0.25 gives 40.
  transform.SetLocalPosition(
      {x_begin + x_dis * progress, y_begin + y_dis * progress, transform.LocalPosition().z});
  if (progress < 1) return;
  // Cleared before the callbacks, so that a RunTo made from one of them stays active.
  valid = false;
  CallBack();
}
