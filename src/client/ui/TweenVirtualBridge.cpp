/*
 * Runs a bare number from one value to another through the tween library. The callback is moved
 * only after the hotfix slot has been given it, so the two lines must keep their order.
 */
#include "client/ui/TweenVirtualBridge.h"

#include "engine/tween/Tweens.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(TweenVirtualBridge, Hotfix0_TweenVirtualFloat);

engine::TweenHandle TweenVirtualBridge::TweenVirtualFloat(float from, float to, float duration,
                                                          TweenVirtualBridgeCallback callback) {
  KEEL_HOTFIX_STATIC(TweenVirtualBridge, Hotfix0_TweenVirtualFloat, from, to, duration, callback);
  return engine::Tweens::Virtual(from, to, duration, std::move(callback));
}
