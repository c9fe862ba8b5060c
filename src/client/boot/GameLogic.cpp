/*
 * Runs a game start as two chained routines on the registered GameLogic. The static entries look
 * the instance up and start an IE_ routine; each IE_ method passes its hot-fix slot before it
 * hands back the Run routine with the real steps. RunGameStart rebuilds bundles and pools, loads
 * the main scene and opens the Lua state, then calls LodaTable, whose routine loads the tables and
 * shaders and starts the scripts. A missing scene, Lua pack or loading screen ends the chain where
 * it is.
 */
#include "client/boot/GameLogic.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Format.h"
#include "base/Log.h"
#include "client/boot/BootStages.h"
#include "client/boot/LuaPackLoad.h"
#include "client/boot/UILuaLoading.h"
#include "client/boot/UnusedMemory.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "client/lua/ScriptPackFile.h"
#include "client/net/GameNet.h"
#include "client/net/OpsBushManager.h"
#include "client/resources/BundleMananger.h"
#include "client/resources/LoadSceneUtil.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequestPool.h"
#include "client/update/VersionChecker.h"
#include "client/update/VersionSilent.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "script/Error.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(GameLogic, "GameLogic")
KEEL_REGISTER_HOTFIX(GameLogic, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_GameStart);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_LodaTable);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_ReGameStart);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_IE_GameStart);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_IE_LodaTable);
KEEL_REGISTER_HOTFIX(GameLogic, Hotfix0_IE_ReGameStart);

namespace {

constexpr const char* kDomain = "GameLogic";
constexpr const char* kSceneBundle = "res/scenes";
constexpr const char* kMainScene = "main";
constexpr const char* kShaderBundle = "res/shader";
constexpr const char* kShaderVariants = "NewShaderVariants";

// What the background updater still has to download, in megabytes for the disk check: kilobytes over
// 1024 in single precision, then two decimals with ties to even (the default rounding mode).
double MegabytesStillNeeded(std::uint64_t kilobytes) {
  // Kilobytes become megabytes, then hundredths are rounded: 2000 gives 1.953125, which is
  // 195.3125 hundredths, so 1.95. A tie goes to the even side: 128 gives 12.5 hundredths and so
  // 0.12, 384 gives 37.5 and so 0.38. Up to 5 kilobytes come out as 0.
  const float megabytes = static_cast<float>(kilobytes) / 1024.0f;
  return std::nearbyint(static_cast<double>(megabytes) * 100.0) / 100.0;
}

}  // namespace

GameLogic::GameLogic() {
  KEEL_HOTFIX_CTOR(GameLogic, c_Hotfix0_ctor);
}

void GameLogic::DescribeFields(engine::FieldList& fields) {
  fields.Add("isNeedWarmUp", &GameLogic::isNeedWarmUp);
}

void GameLogic::OnWake() {
  KEEL_HOTFIX(GameLogic, Hotfix0_OnWake);
  _instance = this;
  GetNode().KeepAcrossSceneLoads();
}

void GameLogic::OnDestroy() {
  KEEL_HOTFIX(GameLogic, Hotfix0_OnDestroy);
  // The check keeps a newer instance registered when an older one is destroyed after the newer one
  // woke.
  if (_instance.Get() == this) _instance.Reset();
}

GameLogic* GameLogic::InstanceFor(const char* method) {
  GameLogic* logic = Instance();
  if (logic == nullptr)
    base::Log::Error(kDomain, "{0}: there is no GameLogic in the scenes, so nothing runs", method);
  return logic;
}

void GameLogic::GameStart() {
  KEEL_HOTFIX_STATIC(GameLogic, Hotfix0_GameStart);
  if (GameLogic* logic = InstanceFor("GameStart")) logic->StartRoutine(logic->IE_GameStart());
}

void GameLogic::LodaTable() {
  KEEL_HOTFIX_STATIC(GameLogic, Hotfix0_LodaTable);
  if (GameLogic* logic = InstanceFor("LodaTable")) logic->StartRoutine(logic->IE_LodaTable());
}

void GameLogic::ReGameStart(bool isTrack) {
  KEEL_HOTFIX_STATIC(GameLogic, Hotfix0_ReGameStart, isTrack);
  if (GameLogic* logic = InstanceFor("ReGameStart")) logic->StartRoutine(logic->IE_ReGameStart(isTrack));
}

engine::Routine GameLogic::IE_GameStart() {
  KEEL_HOTFIX(GameLogic, Hotfix0_IE_GameStart);
  // There is no co_await here, so the slot is checked at the call and not when the routine first
  // runs; the waits are in RunGameStart.
  return RunGameStart();
}

engine::Routine GameLogic::IE_LodaTable() {
  KEEL_HOTFIX(GameLogic, Hotfix0_IE_LodaTable);
  return RunLodaTable();
}

engine::Routine GameLogic::IE_ReGameStart(bool isTrack) {
  KEEL_HOTFIX(GameLogic, Hotfix0_IE_ReGameStart, isTrack);
  return RunReGameStart(isTrack);
}

engine::Routine GameLogic::RunGameStart() {
  BootStages::Enter(BootStage::GameStart);
  GetWorld().App().Facts().multiTouchEnabled = false;
  // Singletons are read afresh after every wait: a script may replace one in between.
  while (!VersionSilent::Instance().IsInited()) co_await engine::NextFrame();

  const VersionChecker::FileList fileList = VersionChecker::Instance()->GetFileList();
  // Disposing first lets a restarted game replace the old bundle state with one built on the list
  // just read.
  BundleMananger::Instance().Dispose(true);
  BundleMananger::Instance().Init(!VersionSilent::Instance().IsEnabled, fileList);
  while (!BundleMananger::Instance().IsInited()) co_await engine::NextFrame();

  ResAssetPool::Dispose();
  ResAssetPool::Init();
  ResAssetRequestPool::Dispose();
  ResAssetRequestPool::Init();
  LoadSceneUtil::Init();
  // Holding the asset by shared pointer keeps it valid through the frames of waiting, whoever else
  // lets go of it.
  const std::shared_ptr<ResAsset> mainScene =
      LoadSceneUtil::LoadSceneAsync(kSceneBundle, kMainScene, nullptr, engine::SceneLoadMode::Single)
          ->resAsset;
  co_await engine::NextFrame();
  while (!mainScene->isLoaded) co_await engine::NextFrame();
  // isLoaded ends the wait for a failed load too; an empty res_asset is what tells failure from
  // success.
  if (!mainScene->res_asset) {
    base::Log::Error(kDomain, "GameStart stops: the scene {0} of {1} was not loaded", kMainScene,
                     kSceneBundle);
    BootStages::Stop(BootStage::GameStart,
                     base::Format("{0}: the scene {1} was not loaded", kSceneBundle, kMainScene));
    co_return;
  }

  UnusedMemory::Release();
  // A restart disposes GameNet and enters at the update scene, past the Init that Launch makes, so
  // it is set up again here.
  if (GameNet* net = GameNet::Instance()) net->Init();

  BootStages::Enter(BootStage::LuaPack);
  if (GameConst::IsUseLuaBundle) {
    // IE_Load reports through this shared flag; it starts false, so a load that ends without
    // setting it counts as failed.
    auto loaded = std::make_shared<bool>(false);
    co_await LuaPackLoad::IE_Load(loaded);
    if (!*loaded) {
      base::Log::Error(kDomain, "GameStart stops: without the Lua pack the main scene has no scripts");
      BootStages::Stop(BootStage::LuaPack,
                       ScriptPackFile::FileName(ScriptPackFile::LuaPack()) + ": the Lua pack cannot be read");
      co_return;
    }
  }
  try {
    GameLua::Instance().Init();
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "GameStart stops: the scripts did not load: {0}", e.what());
    BootStages::Stop(BootStage::LuaPack, std::string("the scripts did not load: ") + e.what());
    co_return;
  }
  // Goes through the static entry, so its hot-fix slot applies and the tables load in a routine of
  // their own; this one ends here.
  LodaTable();
}

engine::Routine GameLogic::RunLodaTable() {
  BootStages::Enter(BootStage::Tables);
  if (GameConst::IsUseLuaTableBundle) {
    // A Ref and not a raw pointer: the screen can be destroyed during the wait, and then the Ref
    // tests false.
    const engine::Ref<UILuaLoading> loading(UILuaLoading::Instance());
    if (!loading) {
      base::Log::Error(kDomain,
                       "LodaTable stops: there is no UILuaLoading in the main scene to load the tables");
      BootStages::Stop(BootStage::Tables, "res/scenes/main: the main scene has no UILuaLoading");
      co_return;
    }
    loading->Open();
    while (loading && !loading->IsFinishLoading()) co_await engine::NextFrame();
    // The loop above ends in two ways: a Ref that still holds means the loading is finished, an
    // empty one that the screen was destroyed.
    if (!loading) {
      base::Log::Error(kDomain, "LodaTable stops: the loading screen went before the tables were loaded");
      BootStages::Stop(BootStage::Tables, "the loading screen went before the tables were loaded");
      co_return;
    }
  }
  if (GameConst::IsUseBundle) co_await LoadShaderVariants();

  const std::uint64_t owed = VersionSilent::Instance().GetTotalDownloadSize();
  if (owed > 0) OpsBushManager::Get()->CheckGameDiskFull(MegabytesStillNeeded(owed));

  // Looked up anew because the Ref above belongs to the table branch; with table packs off, a
  // screen that is present goes too.
  if (UILuaLoading* loading = UILuaLoading::Instance()) GetWorld().Destroy(loading->GetNode());
  try {
    GameLua::Instance().Start();
  } catch (const script::Error& e) {
    base::Log::Error(kDomain, "LodaTable: main.LuaStart failed: {0}", e.what());
    BootStages::Stop(BootStage::LuaStart, std::string("main.LuaStart failed: ") + e.what());
  }
  // Reached after a failed LuaStart as well, since the catch does not return.
  UnusedMemory::Release();
}

engine::Routine GameLogic::LoadShaderVariants() {
  // Shared with the callback, which may come after this routine was stopped and its locals are
  // gone; self guards the same case for the component.
  auto finished = std::make_shared<bool>(false);
  const engine::Ref<GameLogic> self(this);
  LoadUtil::LoadShaderVariantCollectionAsync(
      kShaderBundle, std::string(kShaderVariants), std::string(),
      [finished, self](engine::Ref<engine::Object> asset, std::shared_ptr<ResAssetRequest>) {
        *finished = true;
        // The flag was set before this cast, so an empty asset or one of another type ends the
        // wait without a warm-up.
        const auto variants = asset.As<engine::ShaderVariantCollection>();
        if (self && self->isNeedWarmUp && variants) variants->WarmUp();
      },
      nullptr, true);
  while (!*finished) co_await engine::NextFrame();
}
