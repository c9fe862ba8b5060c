// The restart routine of GameLogic: four frames that take everything around the scripts down and load the
// update scene again.
#include <memory>

#include "base/Log.h"
#include "client/boot/GameLogic.h"
#include "client/boot/Main.h"
#include "client/boot/UnusedMemory.h"
#include "client/core/HostRunner.h"
#include "client/core/RoutineRunner.h"
#include "client/lua/GameLua.h"
#include "client/media/MovieUtil.h"
#include "client/media/SoundManager.h"
#include "client/net/AnalyticsTools.h"
#include "client/net/GameNet.h"
#include "client/net/Tavrik.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/LoadPools.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequestPool.h"
#include "client/ui/TipsCom.h"
#include "client/ui/UIComUtil.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/SceneManager.h"
#include "engine/TimerService.h"
#include "engine/World.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/tween/Tweens.h"
#include "script/Error.h"

namespace {

constexpr const char* kDomain = "GameLogic";
// The update scene, whose version check ends in GameStart again.
constexpr int kUpdateSceneBuildIndex = 1;

// Runs a frame before CloseTheScripts, so requests, timers, tweens and routines that may call into
// scripts are stopped while the Lua state is still open.
void StopAroundTheScripts(engine::World& world) {
  AnalyticsTools::Instance().Track("game_restart_begin");
  if (GameNet* net = GameNet::Instance()) net->AbortAll(true);
  // Clears a pause or slow motion left by the game, which the update scene would otherwise
  // inherit.
  world.SetTimeScale(1);
  world.Timers().DestroyAll();
  engine::Tweens::KillAll();
  if (SoundManager* sound = SoundManager::Instance()) sound->Dispose();
  TipsCom::Dispose();
  UIComUtil::Clear();
  // The review scene has no Main.
  if (Main* main = Main::Instance()) main->StopAllRoutines();
  // The restart itself runs on GameLogic, whose routines are not stopped here; doing so would end
  // it half-way.
  if (HostRunner* host = HostRunner::Instance()) host->StopAllRoutines();
  if (Tavrik* sdk = Tavrik::Instance()) sdk->Dispose();
  VersionSilent::Instance().Dispose();
  if (GameNet* net = GameNet::Instance()) net->Dispose();
  RoutineRunner::Dispose();
}

void CloseTheScripts() {
  // Caught so that a script error in main.Dispose does not end the restart before the resources
  // are released and the update scene is loaded.
  try {
    GameLua::Instance().Dispose();
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "ReGameStart: main.Dispose failed, the Lua state is closed anyway: {0}",
                     e.what());
  }
}

// Goes from the users of assets down to their source: movies and load pools first, then the
// request and asset pools, and the bundle manager last.
void DisposeTheResources() {
  MovieUtil::Instance()->Dispose();
  if (LoadPools* pools = LoadPools::Instance()) pools->Dispose();
  ResAssetRequestPool::Dispose();
  ResAssetPool::Dispose();
  BundleMananger::Instance().Dispose(false);
}

}  // namespace

// Runs on a node kept across scene loads, so it goes on after the update scene has come in.
engine::Routine GameLogic::RunReGameStart(bool isTrack) {
  engine::World& world = GetWorld();
  StopAroundTheScripts(world);
  co_await engine::NextFrame();

  CloseTheScripts();
  co_await engine::NextFrame();

  DisposeTheResources();
  co_await engine::NextFrame();

  if (GameNet* net = GameNet::Instance()) net->AbortAll(false);
  // Made ready before the scene is loaded, because the update scene relies on it for its version
  // check.
  VersionChecker::Instance()->Init(nullptr);
  while (!VersionChecker::Instance()->IsInited()) co_await engine::NextFrame();
  const std::shared_ptr<engine::SceneLoadOperation> load =
      world.SceneLoader().LoadAsync(kUpdateSceneBuildIndex);
  while (!load->IsDone()) co_await engine::NextFrame();
  // A failed load is logged and the clean-up below still runs.
  if (load->Failed())
    base::Log::Error(kDomain, "ReGameStart: the update scene (build index {0}) did not load: {1}",
                     kUpdateSceneBuildIndex, load->Error());

  AnalyticsTools& analytics = AnalyticsTools::Instance();
  if (isTrack) analytics.Track("reinit_kill_instances");
  // Comes after the load has ended, so bundles are not unloaded under it.
  engine::AssetBundle::UnloadAllAssetBundles(true);
  UnusedMemory::UnloadAssets();
  if (isTrack) analytics.Track("reinit_unload_assets");
  // The asset and garbage steps are called apart so that each can be tracked on its own.
  UnusedMemory::CollectGarbage();
  if (isTrack) analytics.Track("reinit_gc");
}
