/*
 * Collects the waypoints' world positions at the moment of the call and hands them to a path tween
 * on this node, so waypoints that move later do not bend a tween already made.
 */
#include "client/ui/TweenPath.h"

#include "engine/Fields.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TweenPath, "TweenPath")
KEEL_REGISTER_HOTFIX(TweenPath, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TweenPath, Hotfix0_TweenMove);

namespace {
constexpr int kPathResolution = 10;
}

TweenPath::TweenPath() {
  KEEL_HOTFIX_CTOR(TweenPath, c_Hotfix0_ctor);
}

void TweenPath::DescribeFields(engine::FieldList& fields) {
  fields.Add("WayPoints", &TweenPath::WayPoints);
}

engine::TweenHandle TweenPath::TweenMove(float duration) {
  KEEL_HOTFIX(TweenPath, Hotfix0_TweenMove, duration);
  std::vector<engine::Vector3> points;
  for (const engine::Ref<engine::Transform>& point : WayPoints) {
    if (point) points.push_back(point->Position());
  }
  // Reached too when every waypoint is gone; the script binding turns this inactive handle into
  // nil.
  if (points.empty()) return {};
  return engine::Tweens::Path(GetTransform(), std::move(points), duration, kPathResolution);
}
