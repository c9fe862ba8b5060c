// Runs a value of no object from one number to another and hands it to a script callback.
#pragma once

#include <functional>

#include "engine/tween/TweenHandle.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

using TweenVirtualBridgeCallback = std::function<void(float)>;

class TweenVirtualBridge {
 public:
  // The callback, when set, gets the value at every advance.
  static engine::TweenHandle TweenVirtualFloat(float from, float to, float duration,
                                               TweenVirtualBridgeCallback callback);

  KEEL_HOTFIX_SLOT(Hotfix0_TweenVirtualFloat,
                   engine::TweenHandle(float, float, float, TweenVirtualBridgeCallback));
};

void RegisterTweenVirtualBridgeBindings(script::Binder& binder);
