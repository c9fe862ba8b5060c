// Static tween shortcuts for the scripts: a local move or a scale of a node or of a child at a path,
// and pausing every tween.
#pragma once

#include <functional>
#include <string>

#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace engine {
class Transform;
}
namespace script {
class Binder;
}

class TweenUtil {
 public:
  // A local move to (x, y, 0) with the OutBack ease, the callback on completion; an inactive handle
  // (logged) when the node or the child at `path` is missing.
  static engine::TweenHandle TweenLocalMove(engine::Transform* transform, float duration, float x, float y,
                                            std::function<void()> callback, const std::string& path);
  // The scale set to (from, from, from) and tweened to (to, to, to).
  static engine::TweenHandle TweenScale(engine::Transform* transform, float duration, float from, float to,
                                        std::function<void()> callback, const std::string& path);
  // Pauses every tween; none is finished.
  static void StopAll();

  KEEL_HOTFIX_SLOT(Hotfix0_TweenLocalMove, engine::TweenHandle(engine::Transform*, float, float, float,
                                                               std::function<void()>, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_TweenScale, engine::TweenHandle(engine::Transform*, float, float, float,
                                                           std::function<void()>, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_StopAll, void());
};

void RegisterTweenUtilBindings(script::Binder& binder);
