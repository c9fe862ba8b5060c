/*
 * Reports a spell without pointer input to the scripts, once per arming. Init arms it, and
 * OnUpdate restarts the wait while the pointer is pressed. The state is static, so several
 * components share one timer, and at least one must be updating for anything to be reported.
 */
#include "client/ui/TouchEven.h"

#include "client/lua/GameLua.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TouchEven, "TouchEven")
KEEL_REGISTER_HOTFIX(TouchEven, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TouchEven, Hotfix0_Init);
KEEL_REGISTER_HOTFIX(TouchEven, Hotfix0_OnUpdate);

namespace {
float GameTime(engine::World& world) {
  return static_cast<float>(world.GetTime().time);
}
}  // namespace

TouchEven::TouchEven() {
  KEEL_HOTFIX_CTOR(TouchEven, c_Hotfix0_ctor);
}

void TouchEven::Init() {
  KEEL_HOTFIX_STATIC(TouchEven, Hotfix0_Init);
  valid = true;
  last_time = GameTime(engine::World::Current());
}

void TouchEven::OnUpdate() {
  KEEL_HOTFIX(TouchEven, Hotfix0_OnUpdate);
  if (!valid) return;
  const float now = GameTime(GetWorld());
  // The headless host has no keyboard: the pointer (mouse or touch) is every input there is.
  if (engine::EventSystem::Of(GetWorld()).PointerPressed()) last_time = now;
  // The limit itself is still in time: with a limit of 5 and the last press at 10, 15 passes and
  // the first update after it reports.
  if (now - last_time <= un_click_time_limit) return;
  // Disarmed before the call, so scripts that call Init from inside it stay armed.
  valid = false;
  GameLua::CallUnClickLimit();
}
