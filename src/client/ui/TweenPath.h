// Moves its node along a curve through the world positions its waypoint nodes have when asked.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class TweenPath : public engine::Component {
  KEEL_COMPONENT(TweenPath, engine::Component)

 public:
  TweenPath();
  static void DescribeFields(engine::FieldList& fields);

  // A Catmull-Rom path tween of the world position over `duration`; an inactive handle without
  // waypoints. Waypoints that are gone are left out.
  engine::TweenHandle TweenMove(float duration);

  std::vector<engine::Ref<engine::Transform>> WayPoints;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TweenPath*));
  KEEL_HOTFIX_SLOT(Hotfix0_TweenMove, engine::TweenHandle(TweenPath*, float));
};

void RegisterTweenPathBindings(script::Binder& binder);
