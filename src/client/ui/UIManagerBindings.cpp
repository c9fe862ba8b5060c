/*
 * Exposes UIManager to scripts: the shared instance, its lists and camera, node creation and
 * lookup, and the render order helpers. The quoted names are what scripts use, so a C++ member can
 * be renamed freely while its string stays.
 */
#include "client/ui/UIManager.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIManagerBindings(script::Binder& binder) {
  using U = UIManager;
  // The static `_uirootlist` and the per-instance `uirootlist` are separate fields, told apart in
  // scripts by the underscore alone.
  script::Class<U>(binder, "UIManager")
      .Base<engine::Component>()
      .StaticProperty("Instance", &U::Instance)
      .StaticField("_uirootlist", &U::_uirootlist)
      .Field("uirootlist", &U::uirootlist)
      .Field("otherslist", &U::otherslist)
      .Field("UICamera", &U::UICamera)
      .Method("InstantiateSceneNodeInID", &U::InstantiateSceneNodeInID)
      .Method("InstantiateSceneNodeTrans", &U::InstantiateSceneNodeTrans)
      .Method("OnlyLoadUI", &U::OnlyLoadUI)
      .Method("GetRoot", &U::GetRoot)
      .Method("GetOthers", &U::GetOthers)
      .Method("GetOthersByName", &U::GetOthersByName)
      .StaticFunction("AdjustRenderOrderRelative", &U::AdjustRenderOrderRelative)
      .StaticFunction("AdjustRenderOrder", &U::AdjustRenderOrder);
}
