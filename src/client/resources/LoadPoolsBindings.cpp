/*
 * Makes the loader pool available to scripts: they read the pool through the static property
 * Instance and call the bound methods on it. The scene-set loader fields are not bound here.
 */
#include "client/resources/LoadPools.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterLoadPoolsBindings(script::Binder& binder) {
  script::Class<LoadPools>(binder, "LoadPools")
      .Base<engine::Component>()
      .StaticProperty("Instance", &LoadPools::Instance)
      .Method("GetCommonLoader", &LoadPools::GetCommonLoader)
      .Method("GetBatLoader", &LoadPools::GetBatLoader)
      .Method("FreeBatLoader", &LoadPools::FreeBatLoader)
      .Method("GetUILoader", &LoadPools::GetUILoader)
      .Method("FreeUILoader", &LoadPools::FreeUILoader)
      .Method("Dispose", &LoadPools::Dispose);
}
