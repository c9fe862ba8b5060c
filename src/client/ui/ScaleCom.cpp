/*
 * Scales a node over time in two stages. RunTo records the starting scale, the distance to the
 * target and the start time, then sets bvalid; OnFixedStep turns the elapsed time into a progress
 * and writes the scale until that reaches 1. Before the start bvalid is a setting that makes
 * OnStart run to target_sacle; afterwards it marks a run in progress.
 */
#include "client/ui/ScaleCom.h"

#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ScaleCom, "ScaleCom")
KEEL_REGISTER_HOTFIX(ScaleCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_Revert);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_SetOriginal);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(ScaleCom, Hotfix0_OnFixedStep);

ScaleCom::ScaleCom() {
  KEEL_HOTFIX_CTOR(ScaleCom, c_Hotfix0_ctor);
}

void ScaleCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("bvalid", &ScaleCom::bvalid);
  fields.Add("delay_time", &ScaleCom::delay_time);
  fields.Add("process_time", &ScaleCom::process_time);
  fields.Add("target_sacle", &ScaleCom::target_sacle);
  fields.Add("original_sacle", &ScaleCom::original_sacle);
}

void ScaleCom::RunTo(float tx, float ty, float delay) {
  KEEL_HOTFIX(ScaleCom, Hotfix0_RunTo, tx, ty, delay);
  const engine::Vector3 scale = GetTransform().LocalScale();
  // Starting from the current scale lets a call in mid-run carry on without a jump. From 1 to 1.5
  // the distance is 0.5, so progress 0.5 gives 1.25.
  x_begin = scale.x;
  y_begin = scale.y;
  x_dis = tx - x_begin;
  y_dis = ty - y_begin;
  bdelay = delay != 0;
  time_begin = static_cast<float>(GetWorld().GetTime().time) + delay;
  time_end = time_begin + process_time;
  bvalid = true;
}

void ScaleCom::FromTo(float fx, float fy, float tx, float ty, float delay) {
  KEEL_HOTFIX(ScaleCom, Hotfix0_FromTo, fx, fy, tx, ty, delay);
  // Must come before RunTo, which reads its starting point from the transform.
  GetTransform().SetLocalScale({fx, fy, 0});
  RunTo(tx, ty, delay);
}

void ScaleCom::Revert() {
  KEEL_HOTFIX(ScaleCom, Hotfix0_Revert);
  GetTransform().SetLocalScale(original_sacle);
}

void ScaleCom::SetOriginal(float x, float y, bool revert) {
  KEEL_HOTFIX(ScaleCom, Hotfix0_SetOriginal, x, y, revert);
  // z becomes 0 here, so a later Revert flattens the node's z scale as well.
  original_sacle = {x, y, 0};
  if (revert) Revert();
}

void ScaleCom::OnStart() {
  KEEL_HOTFIX(ScaleCom, Hotfix0_OnStart);
  if (bvalid) RunTo(target_sacle.x, target_sacle.y, delay_time);
}

void ScaleCom::OnFixedStep() {
  KEEL_HOTFIX(ScaleCom, Hotfix0_OnFixedStep);
  if (!bvalid) return;
  const float now = static_cast<float>(GetWorld().GetTime().fixedTime);
  if (!timed_run::Started(bdelay, time_begin, now)) return;
  const float progress = timed_run::Progress(time_begin, now, process_time);
  engine::Transform& transform = GetTransform();
  // z is read back and written unchanged, since only x and y are animated.
  transform.SetLocalScale({x_begin + x_dis * progress, y_begin + y_dis * progress, transform.LocalScale().z});
  if (progress < 1) return;
  // Cleared before CallBack, so that a callback which starts a new run keeps the bvalid that RunTo
  // sets.
  bvalid = false;
  CallBack();
}
