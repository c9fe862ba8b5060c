/*
 * Moves the node in world space between two points, timed by the world clock. The transform
 * overload of RunTo, FromTo and RunInTransfrom all lead to the RunTo that takes coordinates, which
 * stores the start, the offset and the start time. OnUpdate then places the node each frame and
 * ends the run by distance to the target, not by progress.
 */
#include "client/ui/PositionWorldCom.h"

#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(PositionWorldCom, "PositionWorldCom")
KEEL_REGISTER_HOTFIX(PositionWorldCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(PositionWorldCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(PositionWorldCom, Hotfix1_RunTo);
KEEL_REGISTER_HOTFIX(PositionWorldCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(PositionWorldCom, Hotfix0_RunInTransfrom);
KEEL_REGISTER_HOTFIX(PositionWorldCom, Hotfix0_OnUpdate);

namespace {
constexpr float kArrivalDistance = 0.1f;
}

PositionWorldCom::PositionWorldCom() {
  KEEL_HOTFIX_CTOR(PositionWorldCom, c_Hotfix0_ctor);
}

void PositionWorldCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("target_pos", &PositionWorldCom::target_pos);
  fields.Add("delayTime", &PositionWorldCom::delayTime);
  fields.Add("process_time", &PositionWorldCom::process_time);
  fields.Add("from_trans", &PositionWorldCom::from_trans);
  fields.Add("to_trans", &PositionWorldCom::to_trans);
}

void PositionWorldCom::RunTo(float x, float y, float z, float delay) {
  KEEL_HOTFIX(PositionWorldCom, Hotfix0_RunTo, x, y, z, delay);
  target_pos = {x, y, z};
  beginv3 = GetTransform().Position();
  disv3 = target_pos - beginv3;
  bdelay = delay != 0;
  time_begin = static_cast<float>(GetWorld().GetTime().time) + delay;
  // can_run_time decides when the movement may start, time_begin is what progress is measured
  // from; RunTo gives both the same moment.
  can_run_time = time_begin;
  valid = true;
}

void PositionWorldCom::RunTo(engine::Transform* to, float delay) {
  KEEL_HOTFIX(PositionWorldCom, Hotfix1_RunTo, to, delay);
  if (!to) return;
  const engine::Vector3 goal = to->Position();
  RunTo(goal.x, goal.y, goal.z, delay);
}

void PositionWorldCom::FromTo(engine::Transform* from, engine::Transform* to, float delay) {
  KEEL_HOTFIX(PositionWorldCom, Hotfix0_FromTo, from, to, delay);
  if (!from) return;
  // Must precede RunTo, which takes the node's position as the start of the run.
  GetTransform().SetPosition(from->Position());
  RunTo(to, delay);
}

void PositionWorldCom::RunInTransfrom() {
  KEEL_HOTFIX(PositionWorldCom, Hotfix0_RunInTransfrom);
  FromTo(from_trans.Get(), to_trans.Get(), delayTime);
}

void PositionWorldCom::OnUpdate() {
  KEEL_HOTFIX(PositionWorldCom, Hotfix0_OnUpdate);
  if (!valid) return;
  const float now = static_cast<float>(GetWorld().GetTime().time);
  if (!timed_run::Started(bdelay, can_run_time, now)) return;
  const float progress = timed_run::Progress(time_begin, now, process_time);
  engine::Transform& transform = GetTransform();
  transform.SetPosition(beginv3 + disv3 * progress);
  if ((transform.Position() - target_pos).Magnitude() >= kArrivalDistance) return;
  // Cleared before the callbacks, so a run started by one of them is kept.
  valid = false;
  transform.SetPosition(target_pos);
  CallBack();
}
