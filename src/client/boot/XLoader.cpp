/*
 * Drives the review start from the scene's OnStart to the first Lua call. IE_StartGame prepares
 * the bundles, leaves scene, pack and Lua state to SceneAndScripts, and then starts the scripts.
 * Each stage waits for the one before, since the scene comes from a bundle and Start needs the
 * state that Init made.
 */
#include "client/boot/XLoader.h"

#include <memory>

#include "base/Log.h"
#include "client/boot/SceneAndScripts.h"
#include "client/core/HostRunner.h"
#include "client/lua/GameLua.h"
#include "client/resources/BundleMananger.h"
#include "client/update/VersionChecker.h"
#include "engine/World.h"
#include "script/Error.h"

KEEL_REGISTER_COMPONENT(XLoader, "XLoader")

namespace {

constexpr const char* kDomain = "XLoader";
constexpr const char* kSceneBundle = "x_res/scenes";
constexpr const char* kMainScene = "x_main";

}  // namespace

void XLoader::OnStart() {
  HostRunner* host = HostRunner::Instance();
  if (host == nullptr) {
    base::Log::Error(kDomain, "Start: there is no HostRunner to run the review start on");
    return;
  }
  host->StartRoutine(IE_StartGame());
}

engine::Routine XLoader::IE_StartGame() {
  engine::World::Current().App().Facts().multiTouchEnabled = false;
  BundleMananger& bundles = BundleMananger::Instance();
  bundles.Init(true, VersionChecker::Instance()->GetFileList());
  while (!bundles.IsInited()) co_await engine::NextFrame();

  auto ready = std::make_shared<bool>(false);
  co_await SceneAndScripts::IE_Load(kDomain, "the review start stops", kSceneBundle, kMainScene, ready);
  // SceneAndScripts has already logged the reason, so nothing is added here.
  if (!*ready) co_return;
  try {
    GameLua::Instance().Start();
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "the review start stops: main.LuaStart failed: {0}", e.what());
  }
}
