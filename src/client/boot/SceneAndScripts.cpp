/*
 * Runs the shared part of a start as one ordered chain. The pools are set up before the scene
 * request, and the Lua pack is in the script host before Init creates the state. A failed step
 * logs and returns, and the flag is set last, so a caller tells success by it.
 */
#include "client/boot/SceneAndScripts.h"

#include "base/Log.h"
#include "client/boot/LuaPackLoad.h"
#include "client/boot/UnusedMemory.h"
#include "client/config/GameConst.h"
#include "client/lua/GameLua.h"
#include "client/net/GameNet.h"
#include "client/resources/LoadSceneUtil.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetPool.h"
#include "client/resources/ResAssetRequestPool.h"
#include "script/Error.h"

engine::Routine SceneAndScripts::IE_Load(const char* domain, std::string stopping, std::string sceneBundle,
                                         std::string sceneName, std::shared_ptr<bool> ready) {
  ResAssetPool::Init();
  ResAssetRequestPool::Init();
  LoadSceneUtil::Init();
  const std::shared_ptr<ResAsset> scene =
      LoadSceneUtil::LoadSceneAsync(sceneBundle, sceneName, nullptr, engine::SceneLoadMode::Single)->resAsset;
  co_await engine::NextFrame();
  while (!scene->isLoaded) co_await engine::NextFrame();
  // isLoaded marks the end of the request, not its success; a missing asset is what tells a
  // failure.
  if (!scene->res_asset) {
    base::Log::Error(domain, "{0}: the scene {1} of {2} was not loaded", stopping, sceneName, sceneBundle);
    co_return;
  }

  UnusedMemory::Release();
  if (GameNet* net = GameNet::Instance()) net->Init();

  if (GameConst::IsUseLuaBundle) {
    // IE_Load leaves it false when the pack fails.
    auto loaded = std::make_shared<bool>(false);
    co_await LuaPackLoad::IE_Load(loaded);
    if (!*loaded) {
      base::Log::Error(domain, "{0}: without the Lua pack the scene {1} has no scripts", stopping, sceneName);
      co_return;
    }
  }
  try {
    GameLua::Instance().Init();
  } catch (const script::Error& e) {
    base::Log::Error(domain, "{0}: the scripts did not load: {1}", stopping, e.what());
    co_return;
  }
  *ready = true;
}
