/*
 * Opens the number tween to scripts. The handle goes into a shared record without an IsActive
 * test, so scripts get an object here even for an inactive handle.
 */
#include <memory>

#include "client/ui/TweenVirtualBridge.h"
#include "script/Class.h"

void RegisterTweenVirtualBridgeBindings(script::Binder& binder) {
  script::Class<TweenVirtualBridge>(binder, "TweenVirtualBridge")
      .StaticFunction("TweenVirtualFloat",
                      [](float from, float to, float duration, TweenVirtualBridgeCallback callback) {
                        return std::make_shared<engine::TweenHandle>(
                            TweenVirtualBridge::TweenVirtualFloat(from, to, duration, std::move(callback)));
                      });
}
