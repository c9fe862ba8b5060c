/*
 * Registers Scene with the script binder on top of Object, with its build index and loaded state
 * as getters.
 */
#include "engine/Scene.h"
#include "script/Class.h"
#include "script/EngineBindings.h"

namespace script {

void RegisterSceneBindings(Binder& binder) {
  Class<engine::Scene>(binder, "engine.SceneManagement.Scene")
      .Base<engine::Object>()
      .Property("buildIndex", &engine::Scene::BuildIndex)
      .Property("isLoaded", &engine::Scene::IsLoaded);
}

}  // namespace script
