// Scenes from bundles over the asset cache: one entry per scene ("Scene_" + its name) counts its users,
// keeps the loaded scene and one count on the scene bundle's handle, and unloads the scene when the cache
// frees it. The callback receives (the scene, null).
#pragma once

#include <memory>
#include <string>

#include "client/resources/ResAssetRequest.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace engine {
class Node;
}

class LoadSceneUtil {
 public:
  // Subscribes to the engine's scene notifications, once.
  static void Init();
  // The caller owns the request and the reference it took; the loader never disposes the request.
  static std::shared_ptr<ResAssetRequest> LoadSceneAsync(const std::string& path,
                                                         const std::string& sceneName,
                                                         DelegateResAssetRequest callback,
                                                         engine::SceneLoadMode loadMode);
  // Gives back one reference of the scene's entry; false when there is none. The scene is unloaded when
  // the cache frees the entry.
  static bool UnloadSceneAsync(const std::string& sceneName);
  static bool SetActiveScene(const std::string& sceneName);
  // The first root node of that name of the loaded scene, or null.
  static engine::Node* GetRootSceneNodeByName(const std::string& sceneName, const std::string& goName);
  static engine::Routine IE_Load(std::shared_ptr<ResAssetRequest> request, engine::SceneLoadMode loadMode);

  inline static bool _isInited = false;
};
