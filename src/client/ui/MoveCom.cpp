/*
 * Steps the node towards target_pos on each update while bvalid is set. RunTo arms a move by
 * storing the target and the start time, and FromTo places the node first and then does the same.
 * OnUpdate waits for the start time, advances by Smooth times the frame's time, and on arrival
 * disarms the move before it calls back. A new RunTo replaces the current move, whose callback
 * then never comes.
 */
#include "client/ui/MoveCom.h"

#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(MoveCom, "MoveCom")
KEEL_REGISTER_HOTFIX(MoveCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(MoveCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(MoveCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(MoveCom, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(MoveCom, Hotfix0_OnUpdate);

namespace {
// In local position units; anything nearer than this counts as arrived.
constexpr float kArrivalDistance = 0.1f;
}

MoveCom::MoveCom() {
  KEEL_HOTFIX_CTOR(MoveCom, c_Hotfix0_ctor);
}

void MoveCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("id", &MoveCom::id);
  fields.Add("bvalid", &MoveCom::bvalid);
  fields.Add("target_pos", &MoveCom::target_pos);
  fields.Add("Smooth", &MoveCom::Smooth);
  fields.Add("delayTime", &MoveCom::delayTime);
}

void MoveCom::RunTo(float tx, float ty, float delay) {
  KEEL_HOTFIX(MoveCom, Hotfix0_RunTo, tx, ty, delay);
  target_pos = {tx, ty, 0};
  bdelay = delay != 0;
  // Stored as an absolute game time: a delay of 2 requested at time 10 gives 12.
  can_run_time = static_cast<float>(GetWorld().GetTime().time) + delay;
  bvalid = true;
}

void MoveCom::FromTo(float fx, float fy, float tx, float ty, float delay) {
  KEEL_HOTFIX(MoveCom, Hotfix0_FromTo, fx, fy, tx, ty, delay);
  GetTransform().SetLocalPosition({fx, fy, 0});
  RunTo(tx, ty, delay);
}

void MoveCom::OnStart() {
  KEEL_HOTFIX(MoveCom, Hotfix0_OnStart);
  rectTransform = GetNode().GetRect();
  // A move already marked bvalid at this point, such as one configured on the component, is issued
  // again with delay 0.
  if (bvalid) RunTo(target_pos.x, target_pos.y, 0);
}

void MoveCom::OnUpdate() {
  KEEL_HOTFIX(MoveCom, Hotfix0_OnUpdate);
  if (!bvalid) return;
  const float now = static_cast<float>(GetWorld().GetTime().time);
  if (!timed_run::Started(bdelay, can_run_time, now)) return;
  engine::Transform& transform = GetTransform();
  const engine::Vector2 at = transform.LocalPosition();
  const engine::Vector2 goal{target_pos.x, target_pos.y};
  const engine::Vector2 remaining = goal - at;
  const float distance = remaining.Magnitude();
  const float step = Smooth * static_cast<float>(GetWorld().GetTime().deltaTime);
  // From (0, 0) to (30, 40) the distance is 50; a step of 10 moves by a fifth, to (6, 8). Taking
  // the goal when the distance is within the step prevents overshooting, and also prevents a
  // division by zero when the node is already there.
  const engine::Vector2 next = distance <= step ? goal : at + remaining * (step / distance);
  transform.SetLocalPosition({next.x, next.y, 0});
  if ((goal - next).Magnitude() >= kArrivalDistance) return;
  // Cleared before the callback, so that a callback which calls RunTo starts a new move that stays
  // armed.
  bvalid = false;
  transform.SetLocalPosition({goal.x, goal.y, 0});
  if (callback) callback(id, &transform);
}
