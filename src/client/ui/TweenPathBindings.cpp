#include <memory>

#include "client/ui/TweenPath.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTweenPathBindings(script::Binder& binder) {
  script::Class<TweenPath>(binder, "TweenPath")
      .Base<engine::Component>()
      .Field("WayPoints", &TweenPath::WayPoints)
      // Scripts get nil without waypoints, else the handle as a record they hold.
      .Method("TweenMove", [](TweenPath& path, float duration) {
        engine::TweenHandle tween = path.TweenMove(duration);
        return tween.IsActive() ? std::make_shared<engine::TweenHandle>(tween) : nullptr;
      });
}
