/*
 * Exposes UIAssetCom to scripts through a script::Binder. The name and callback types are
 * registered first, then the class is bound with engine::Component as its base and its methods
 * under their C++ names. The template loaders are overloaded, so each overload is bound separately
 * under the shared name.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/resources/UIAssetCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterUIAssetComBindings(script::Binder& binder) {
  using C = UIAssetCom;
  using Request = C::Request;
  using Name = C::Name;
  using Callback = DelegateResAssetRequest;
  // Both types occur as parameters in the signatures bound below.
  binder.AddHotfixType<Name>();
  binder.AddHotfixType<Callback>();
  // The casts on the template loaders pick one overload each, because the bare member address
  // would be ambiguous. If a signature changes in the class, its cast stops compiling instead of
  // binding another overload. LoadTemplateInTrans has four forms: with or without a Name, each
  // with or without the trailing bool.
  script::Class<C>(binder, "UIAssetCom")
      .Base<engine::Component>()
      .Method("SetTagName", &C::SetTagName)
      .Method("AddRequest", &C::AddRequest)
      .Method("RemoveRequest", &C::RemoveRequest)
      .Method("Dispose", &C::Dispose)
      .Method("Release", &C::Release)
      .Method("PreLoadVideoClip", &C::PreLoadVideoClip)
      .Method("PreLoadSceneNode", &C::PreLoadSceneNode)
      .Method("PreLoadAudioClip", &C::PreLoadAudioClip)
      .Method("PreLoadMaterial", &C::PreLoadMaterial)
      .Method("PreLoadTexture2D", &C::PreLoadTexture2D)
      .Method("PreLoadSkeletonDataAsset", &C::PreLoadSkeletonDataAsset)
      .Method("PreLoadText", &C::PreLoadText)
      .Method("PreLoadSprite", &C::PreLoadSprite)
      .Method("LoadTemplateInID",
              static_cast<Request (C::*)(const std::string&, int, Callback, bool)>(&C::LoadTemplateInID))
      .Method("LoadTemplateInID",
              static_cast<Request (C::*)(const std::string&, int, Callback)>(&C::LoadTemplateInID))
      .Method(
          "LoadTemplateInTrans",
          static_cast<Request (C::*)(const std::string&, const Name&, engine::Transform*, Callback, bool)>(
              &C::LoadTemplateInTrans))
      .Method("LoadTemplateInTrans",
              static_cast<Request (C::*)(const std::string&, const Name&, engine::Transform*, Callback)>(
                  &C::LoadTemplateInTrans))
      .Method("LoadTemplateInTrans",
              static_cast<Request (C::*)(const std::string&, engine::Transform*, Callback, bool)>(
                  &C::LoadTemplateInTrans))
      .Method("LoadTemplateInTrans",
              static_cast<Request (C::*)(const std::string&, engine::Transform*, Callback)>(
                  &C::LoadTemplateInTrans));
}
