/*
 * Starts local-move and scale tweens on a node or on a child found by its path, and pauses all
 * tweens at once. Both starters offer the call to their hotfix slot, resolve the target through
 * Find and return an inactive handle when that gives null.
 */
#include "client/ui/TweenUtil.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(TweenUtil, Hotfix0_TweenLocalMove);
KEEL_REGISTER_HOTFIX(TweenUtil, Hotfix0_TweenScale);
KEEL_REGISTER_HOTFIX(TweenUtil, Hotfix0_StopAll);

namespace {

// The node itself for an empty path, else its child at the "/"-separated path (a missing child logged).
engine::Transform* Find(engine::Transform* root, const std::string& path) {
  // A null root ends here even with a path, so GetNode is not called on null; the caller logs it.
  if (!root || path.empty()) return root;
  engine::Node* child = root->GetNode().Find(path);
  if (!child) {
    base::Log::Error("TweenUtil", "no child \"{0}\" below {1}", path, ExpandTransform::GetPath(root));
    return nullptr;
  }
  return &child->GetTransform();
}

}  // namespace

engine::TweenHandle TweenUtil::TweenLocalMove(engine::Transform* transform, float duration, float x, float y,
                                              std::function<void()> callback, const std::string& path) {
  KEEL_HOTFIX_STATIC(TweenUtil, Hotfix0_TweenLocalMove, transform, duration, x, y, callback, path);
  engine::Transform* target = Find(transform, path);
  if (!target) {
    base::Log::Error("", "TweenUtil.TweenLocalMove transform is null");
    return {};
  }
  // z is fixed at 0, so a node at local z 5 also travels to 0. OutBack runs a little past the
  // target before settling on it.
  return engine::Tweens::LocalMove(*target, {x, y, 0}, duration)
      .SetEase(engine::Ease::OutBack)
      .OnComplete(std::move(callback));
}

engine::TweenHandle TweenUtil::TweenScale(engine::Transform* transform, float duration, float from, float to,
                                          std::function<void()> callback, const std::string& path) {
  KEEL_HOTFIX_STATIC(TweenUtil, Hotfix0_TweenScale, transform, duration, from, to, callback, path);
  engine::Transform* target = Find(transform, path);
  if (!target) {
    base::Log::Error("", "TweenUtil.TweenScale transform is null");
    return {};
  }
  // The tween is given only its end value, so the start has to be put on the node first: 0 to 1
  // grows it from nothing whatever its scale was.
  target->SetLocalScale({from, from, from});
  return engine::Tweens::Scale(*target, {to, to, to}, duration).OnComplete(std::move(callback));
}

void TweenUtil::StopAll() {
  KEEL_HOTFIX_STATIC(TweenUtil, Hotfix0_StopAll);
  engine::Tweens::PauseAll();
}
