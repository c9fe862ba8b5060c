// The setter a node holds its resources through: it loads a sprite, material, video clip, skeleton data
// or texture and puts it on a given component, so that when several requests of one kind overlap only
// the newest is applied. Like UIAssetCom it remembers its requests and references and gives them back
// when disposed or destroyed. The constructor and every method carry hot-fix hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/core/Delegates.h"
#include "client/resources/LoadUtil.h"
#include "client/resources/ResAssetRequest.h"
#include "client/resources/detail/ResourceHolding.h"
#include "engine/Component.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/media/VideoController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIResCom : public engine::Component {
  KEEL_COMPONENT(UIResCom, engine::Component)

 public:
  using Name = LoadUtil::Name;
  using Request = std::shared_ptr<ResAssetRequest>;

  UIResCom();

  // Made on first use from the process's next automatic number: the first setter is "2".
  std::string GetTagName();
  void AddRequest(Request request);
  void RemoveRequest(Request request);
  void Dispose(bool isFree);

  // Each callback gets the loaded asset, or null when it is missing or of another kind; a request
  // overtaken by a newer one of its kind applies nothing and calls nothing.
  void SetSpriteRendererAsync(const std::string& res_path, engine::SpriteRenderer* spriteRenderer,
                              const Name& assetName, DelegateObject callback, bool isAsync);
  void SetImageSpriteAsync(const std::string& res_path, engine::Image* image, const Name& assetName,
                           DelegateObject callback, bool isAsync);
  void SetTextMaterialAsync(const std::string& res_path, engine::Text* text, DelegateObject callback,
                            bool isAsync);
  void SetVideoClipAsync(const std::string& res_path, engine::VideoController* controller,
                         DelegateObject callback, bool isAsync);
  void SetImageMaterialAsync(const std::string& res_path, engine::Image* image, DelegateObject callback,
                             bool isAsync);
  void SetSkeletonGraphicAsync(const std::string& res_path, const Name& name,
                               engine::SkeletonGraphic* graphic, DelegateObject callback, bool isAsync);
  void SetSkeletonAnimationAsync(const std::string& res_path, const Name& name,
                                 engine::SkeletonAnimation* animation, DelegateObject callback, bool isAsync);
  void SetRawImageAsync(const std::string& res_path, const Name& res_name, engine::RawImage* rawImage,
                        DelegateObject callback, bool isAsync);

  const resources::detail::ResourceHolding& Holding() const { return holding_; }

  inline static int AutoTagIdx = 1;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIResCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetTagName, std::string(UIResCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_AddRequest, void(UIResCom*, Request));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveRequest, void(UIResCom*, Request));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(UIResCom*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(UIResCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSpriteRendererAsync,
                   void(UIResCom*, const std::string&, engine::SpriteRenderer*, const Name&, DelegateObject,
                        bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageSpriteAsync,
                   void(UIResCom*, const std::string&, engine::Image*, const Name&, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTextMaterialAsync,
                   void(UIResCom*, const std::string&, engine::Text*, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetVideoClipAsync,
                   void(UIResCom*, const std::string&, engine::VideoController*, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetImageMaterialAsync,
                   void(UIResCom*, const std::string&, engine::Image*, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonGraphicAsync, void(UIResCom*, const std::string&, const Name&,
                                                         engine::SkeletonGraphic*, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetSkeletonAnimationAsync, void(UIResCom*, const std::string&, const Name&,
                                                           engine::SkeletonAnimation*, DelegateObject, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_SetRawImageAsync,
                   void(UIResCom*, const std::string&, const Name&, engine::RawImage*, DelegateObject, bool));

 protected:
  void OnDestroy() override;

 private:
  using Loader = Request (*)(const std::string&, const Name&, const std::string&, DelegateResAssetRequest,
                             DelegateResAssetRequest, bool);
  // Puts a loaded asset (null when missing) on its component and gives what the callback receives.
  using Apply = std::function<engine::Object*(const engine::Ref<engine::Object>& asset)>;

  // Newest request wins: raises the kind's sequence key, loads, and applies the asset only while no newer
  // request of that kind was made.
  void SetNewest(std::uint64_t UIResCom::*sequenceKey, Loader load, const std::string& res_path,
                 const Name& name, Apply apply, DelegateObject callback, bool isAsync);

  std::optional<std::string> _tagName;
  resources::detail::ResourceHolding holding_;
  std::uint64_t _curSpKey = 1;
  std::uint64_t _curImageKey = 1;
  std::uint64_t _curTxtMatKey = 1;
  std::uint64_t _videoClipKey = 1;
  std::uint64_t _curImgMatKey = 1;
  std::uint64_t _curSkResKey = 1;
  std::uint64_t _curSkAnimKey = 1;
  std::uint64_t _curRawImgKey = 1;
};

void RegisterUIResComBindings(script::Binder& binder);
