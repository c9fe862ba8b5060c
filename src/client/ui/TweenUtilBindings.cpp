/*
 * Opens the tween shortcuts to scripts as static functions. The two starters go through lambdas
 * that turn the returned handle into a shared record or nil, while StopAll returns nothing and is
 * bound directly.
 */
#include <memory>

#include "client/ui/TweenUtil.h"
#include "engine/Transform.h"
#include "script/Class.h"

namespace {
// An inactive handle, as from a missing target, becomes nil, so scripts can test the result before
// using it.
std::shared_ptr<engine::TweenHandle> Held(const engine::TweenHandle& tween) {
  return tween.IsActive() ? std::make_shared<engine::TweenHandle>(tween) : nullptr;
}
}  // namespace

void RegisterTweenUtilBindings(script::Binder& binder) {
  script::Class<TweenUtil>(binder, "TweenUtil")
      .StaticFunction(
          "TweenLocalMove",
          [](engine::Transform* transform, float duration, float x, float y, std::function<void()> callback,
             const std::string& path) {
            return Held(TweenUtil::TweenLocalMove(transform, duration, x, y, std::move(callback), path));
          })
      .StaticFunction(
          "TweenScale",
          [](engine::Transform* transform, float duration, float from, float to,
             std::function<void()> callback, const std::string& path) {
            return Held(TweenUtil::TweenScale(transform, duration, from, to, std::move(callback), path));
          })
      .StaticFunction("StopAll", &TweenUtil::StopAll);
}
