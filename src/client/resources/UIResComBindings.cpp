/*
 * Exposes UIResCom to scripts: the callback type first, then the class with its shared tag
 * counter, its request bookkeeping and its asynchronous setters.
 */
#include "client/resources/UIResCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIResComBindings(script::Binder& binder) {
  using C = UIResCom;
  // Each bound setter takes a DelegateObject as its callback.
  binder.AddHotfixType<DelegateObject>();
  // SetNewest and OnDestroy are not bound, so scripts start loads through the setters and release
  // through Dispose.
  script::Class<C>(binder, "UIResCom")
      .Base<engine::Component>()
      .StaticField("AutoTagIdx", &C::AutoTagIdx)
      .Method("GetTagName", &C::GetTagName)
      .Method("AddRequest", &C::AddRequest)
      .Method("RemoveRequest", &C::RemoveRequest)
      .Method("Dispose", &C::Dispose)
      .Method("SetSpriteRendererAsync", &C::SetSpriteRendererAsync)
      .Method("SetImageSpriteAsync", &C::SetImageSpriteAsync)
      .Method("SetTextMaterialAsync", &C::SetTextMaterialAsync)
      .Method("SetVideoClipAsync", &C::SetVideoClipAsync)
      .Method("SetImageMaterialAsync", &C::SetImageMaterialAsync)
      .Method("SetSkeletonGraphicAsync", &C::SetSkeletonGraphicAsync)
      .Method("SetSkeletonAnimationAsync", &C::SetSkeletonAnimationAsync)
      .Method("SetRawImageAsync", &C::SetRawImageAsync);
}
