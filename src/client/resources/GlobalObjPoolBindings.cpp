/*
 * Exposes the pool to scripts under its C++ method names, with the current pool as the static
 * property Instance. The template list and the bookkeeping maps are not bound here, so scripts
 * work through the methods.
 */
#include "client/resources/GlobalObjPool.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterGlobalObjPoolBindings(script::Binder& binder) {
  script::Class<GlobalObjPool>(binder, "GlobalObjPool")
      .Base<engine::Component>()
      .StaticProperty("Instance", &GlobalObjPool::Instance)
      .Method("AddTemplate", &GlobalObjPool::AddTemplate)
      .Method("PrepTemplate", &GlobalObjPool::PrepTemplate)
      .Method("RemoveTemplate", &GlobalObjPool::RemoveTemplate)
      .Method("GetInst", &GlobalObjPool::GetInst)
      .Method("RecycleInst", &GlobalObjPool::RecycleInst)
      .Method("RecycleInstInChildren", &GlobalObjPool::RecycleInstInChildren)
      .Method("RecycleAll", &GlobalObjPool::RecycleAll)
      .Method("OnInstDestroy", &GlobalObjPool::OnInstDestroy);
}
