/*
 * Passes the application's events on to the SDK, the analytics and the scripts, and holds one
 * shared pointer to the component in use. OnWake sets that pointer, OnStart subscribes to low
 * memory, and OnDestroy undoes both. The event methods begin with a hot-fix check, so a fix
 * registered in a slot can take the place of the body below it.
 */
#include "client/boot/Main.h"

#include "base/Log.h"
#include "client/lua/GameLua.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/Tavrik.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "script/Error.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(Main, "Main")
KEEL_REGISTER_HOTFIX(Main, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnApplicationFocus);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnApplicationPause);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnLowMemory);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnApplicationQuit);
KEEL_REGISTER_HOTFIX(Main, Hotfix0_OnDestroy);

namespace {
constexpr const char* kDomain = "Main";
}  // namespace

Main::Main() {
  KEEL_HOTFIX_CTOR(Main, c_Hotfix0_ctor);
}

void Main::DescribeFields(engine::FieldList& fields) {
  fields.Add("ShowMpHp", &Main::ShowMpHp);
  fields.Add("ShowSkillTime", &Main::ShowSkillTime);
  fields.Add("SetGameSpeed", &Main::SetGameSpeed);
}

Main* Main::Instance() {
  return _instance.Get();
}

void Main::SetInstance(Main* main) {
  _instance = main;
}

void Main::OnWake() {
  KEEL_HOTFIX(Main, Hotfix0_OnWake);
  _instance = this;
}

void Main::OnStart() {
  KEEL_HOTFIX(Main, Hotfix0_OnStart);
  ShowMpHp = false;
  ShowSkillTime = false;
  // Token 0 means no subscription yet, so a repeated start does not subscribe twice. The callback
  // holds a Ref instead of a raw pointer and looks the component up at each event.
  if (lowMemoryToken_ == 0)
    lowMemoryToken_ = GetWorld().App().SubscribeLowMemory([self = engine::Ref<Main>(this)] {
      // A hot-fixed OnDestroy may leave the subscription behind: a destroyed component hears nothing.
      if (Main* main = self.Get()) main->OnLowMemory();
    });
}

void Main::OnUpdate() {
  KEEL_HOTFIX(Main, Hotfix0_OnUpdate);
  // Frames without the back key end here, before the SDK is looked up.
  if (!GetWorld().App().BackKeyDown()) return;
  if (Tavrik* sdk = Tavrik::Instance()) {
    sdk->ApplicationQuit();
  } else {
    base::Log::Error(kDomain, "Update: the back key went down but there is no Tavrik to ask to quit");
  }
}

void Main::OnApplicationFocus(bool focused) {
  KEEL_HOTFIX(Main, Hotfix0_OnApplicationFocus, focused);
  AnalyticsTools::Instance().Track(focused ? "init_getfocus" : "init_losefocus");
}

void Main::OnApplicationPause(bool paused) {
  KEEL_HOTFIX(Main, Hotfix0_OnApplicationPause, paused);
  GameLua::CallApplicationPause(paused);
}

void Main::OnLowMemory() {
  KEEL_HOTFIX(Main, Hotfix0_OnLowMemory);
  GameLua::CallApplicationLowMemory();
}

void Main::OnApplicationQuit() {
  KEEL_HOTFIX(Main, Hotfix0_OnApplicationQuit);
  // The state is closed even when main.Dispose fails; the time scale must be put back either way.
  try {
    GameLua::Instance().Dispose();
  } catch (const script::Error& error) {
    base::Log::Error(kDomain, "OnApplicationQuit: main.Dispose failed: {0}", error.what());
  }
  GetWorld().SetTimeScale(1);
}

void Main::OnDestroy() {
  KEEL_HOTFIX(Main, Hotfix0_OnDestroy);
  if (lowMemoryToken_ != 0) GetWorld().App().UnsubscribeLowMemory(lowMemoryToken_);
  // Back to 0, the value OnStart reads as not subscribed.
  lowMemoryToken_ = 0;
  // A newer Main may have taken the pointer in its OnWake; with A woken first and B second,
  // destroying A leaves B in place.
  if (_instance.Get() == this) _instance = nullptr;
}
