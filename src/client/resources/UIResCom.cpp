/*
 * Loads assets and puts them on UI and render components, with the latest request of a kind
 * winning. Each setter keeps its target in an engine::Ref, builds an apply closure that casts the
 * asset and sets it, and passes that to SetNewest with a sequence key and a LoadUtil loader.
 * SetNewest numbers the request and, on completion, applies and calls back only if the number is
 * still current, then removes the request from holding_. The sequence keys belong to this
 * component and not to the target, so two targets served by the same setter compete for the same
 * key.
 */
#include "client/resources/UIResCom.h"

#include <exception>
#include <utility>

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Node.h"
#include "engine/assets/Material.h"
#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/assets/VideoClip.h"
#include "script/HotfixRegistry.h"

// The names registered here must match the slots declared in the class and the ones named by the
// KEEL_HOTFIX lines in the method bodies.
KEEL_REGISTER_COMPONENT(UIResCom, "UIResCom")
KEEL_REGISTER_HOTFIX(UIResCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_GetTagName);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_AddRequest);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_RemoveRequest);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetSpriteRendererAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetImageSpriteAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetTextMaterialAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetVideoClipAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetImageMaterialAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetSkeletonGraphicAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetSkeletonAnimationAsync);
KEEL_REGISTER_HOTFIX(UIResCom, Hotfix0_SetRawImageAsync);

namespace {

// Passed to holding_ as the owner, under which it logs its warnings about recycled entries.
constexpr const char* kDomain = "UIResCom";

// The node path of a component for messages; "" once it is gone.
template <class T>
std::string PathOf(const engine::Ref<T>& component) {
  return component ? ExpandTransform::GetPath(&component->GetTransform()) : std::string();
}

// A missing sprite, named by its atlas, its image and the component that waited for it.
template <class T>
void LogMissingSprite(const char* format, const std::string& atlas, const UIResCom::Name& image,
                      const engine::Ref<T>& component) {
  // The argument order fixes the placeholders: {0} atlas, {1} image, {2} component path, {3}
  // traceback. The messages may therefore use them in another order, but a new argument has to go
  // at the end.
  base::Log::Error("", format, atlas, image.value_or(""), PathOf(component), Util::GetTraceback());
}

// Sets the skeleton data when it is new to the component: the old skeleton goes, the new one is set up
// in the default skin.
template <class T, class Clear>
void SetSkeletonData(T& component, const engine::Ref<engine::SkeletonData>& data, Clear clear) {
  // Null data, or the data already in place, leaves the component untouched: neither the clearing
  // nor Initialize runs, so its current state is kept.
  if (!data || component.skeletonDataAsset == data) return;
  clear(component);
  component.skeletonDataAsset = data;
  component.Initialize(true);
  component.initialSkinName = "default";
}

}  // namespace

UIResCom::UIResCom() {
  KEEL_HOTFIX_CTOR(UIResCom, c_Hotfix0_ctor);
}

std::string UIResCom::GetTagName() {
  KEEL_HOTFIX(UIResCom, Hotfix0_GetTagName);
  // Made once and then kept, so later calls return the same string and raise nothing. The counter
  // is static and shared by all UIResCom objects: at 7, the next component to ask stores "8" and
  // leaves 8 behind.
  if (!_tagName) _tagName = std::to_string(++AutoTagIdx);
  return *_tagName;
}

void UIResCom::AddRequest(Request request) {
  KEEL_HOTFIX(UIResCom, Hotfix0_AddRequest, request);
  // Loads started by SetNewest arrive here through the will-request callback, so the setters do
  // not list their requests themselves.
  holding_.AddRequest(request, kDomain);
}

void UIResCom::RemoveRequest(Request request) {
  KEEL_HOTFIX(UIResCom, Hotfix0_RemoveRequest, request);
  holding_.RemoveRequest(request);
}

void UIResCom::Dispose(bool isFree) {
  KEEL_HOTFIX(UIResCom, Hotfix0_Dispose, isFree);
  // With isFree false only the listed requests are disposed; the references stay recorded until a
  // later call with true.
  holding_.Dispose(isFree, kDomain);
}

void UIResCom::OnDestroy() {
  KEEL_HOTFIX(UIResCom, Hotfix0_OnDestroy);
  // Passing true gives back the recorded references as well, since no later call could return them
  // once the component is gone.
  Dispose(true);
}

void UIResCom::SetNewest(std::uint64_t UIResCom::*sequenceKey, Loader load, const std::string& res_path,
                         const Name& name, Apply apply, DelegateObject callback, bool isAsync) {
  // The member pointer selects the counter of one kind. From its initial 1, a first request takes
  // 2 and a second takes 3; when the first completes it finds 3 instead of 2 and is skipped,
  // whichever finishes first.
  const std::uint64_t mine = ++(this->*sequenceKey);
  // The completion may run after this component is destroyed, so it holds a Ref it can test and
  // not a bare this.
  engine::Ref<UIResCom> self = this;
  auto complete = [self, sequenceKey, mine, apply = std::move(apply), callback = std::move(callback)](
                      const engine::Ref<engine::Object>& asset, const Request& request) {
    // Nothing is left to do for a destroyed component: OnDestroy has already disposed its
    // requests.
    if (!self) return;
    if (self.Get()->*sequenceKey == mine) {
      engine::Object* applied = apply(asset);
      if (callback) callback(applied);
    }
    // Runs for overtaken requests too, which would otherwise stay listed until Dispose. It does
    // not touch the reference recorded on the cache entry; that is still owed until Dispose(true).
    self->RemoveRequest(request);
  };
  // The Request the loader returns is dropped here, because the will-request callback has already
  // handed it to AddRequest.
  load(res_path, name, GetTagName(), std::move(complete), resources::detail::WillRequestOf(*this), isAsync);
}

void UIResCom::SetSpriteRendererAsync(const std::string& res_path, engine::SpriteRenderer* spriteRenderer,
                                      const Name& assetName, DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetSpriteRendererAsync, res_path, spriteRenderer, assetName, callback,
              isAsync);
  // The renderer may be destroyed while the load runs. The sprite is then not set, but the
  // callback still receives it.
  engine::Ref<engine::SpriteRenderer> target = spriteRenderer;
  // The path and name are captured by copy, since the references passed in may not outlive the
  // call.
  auto apply = [target, res_path, assetName](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::Sprite> sprite = asset.As<engine::Sprite>();
    if (!sprite) {
      // The target may be gone as well by now; PathOf then gives an empty path. The null returned
      // here still reaches the callback.
      LogMissingSprite(
          "设置spriteRenderer错误, spriteRenderer资源不存在  组件路径:{2}  图片：{1}   图集：{0}\n{3}",
          res_path, assetName, target);
      return nullptr;
    }
    if (target) target->SetSprite(sprite);
    return sprite.Get();
  };
  // Renderer sprites and image sprites use the same loader but separate keys, so neither kind
  // overtakes the other.
  SetNewest(&UIResCom::_curSpKey, &LoadUtil::LoadSpriteAsync, res_path, assetName, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetImageSpriteAsync(const std::string& res_path, engine::Image* image, const Name& assetName,
                                   DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetImageSpriteAsync, res_path, image, assetName, callback, isAsync);
  engine::Ref<engine::Image> target = image;
  auto apply = [target, res_path, assetName](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::Sprite> sprite = asset.As<engine::Sprite>();
    if (!sprite) {
      LogMissingSprite("设置图集错误, 图片资源不存在  组件路径:{2}  图片：{1}   图集：{0}\n{3}", res_path,
                       assetName, target);
      return nullptr;
    }
    // As with the sprite renderer, a destroyed image is skipped while the callback still gets the
    // sprite.
    if (target) target->SetSprite(sprite);
    return sprite.Get();
  };
  SetNewest(&UIResCom::_curImageKey, &LoadUtil::LoadSpriteAsync, res_path, assetName, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetTextMaterialAsync(const std::string& res_path, engine::Text* text, DelegateObject callback,
                                    bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetTextMaterialAsync, res_path, text, callback, isAsync);
  engine::Ref<engine::Text> target = text;
  auto apply = [target](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::Material> material = asset.As<engine::Material>();
    // A missing material leaves the text's present one in place and is not logged here; the
    // callback learns of it through null.
    if (material && target) target->SetMaterial(material);
    return material.Get();
  };
  // No asset name is given: the material is requested by path alone.
  SetNewest(&UIResCom::_curTxtMatKey, &LoadUtil::LoadMaterialAsync, res_path, std::nullopt, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetVideoClipAsync(const std::string& res_path, engine::VideoController* controller,
                                 DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetVideoClipAsync, res_path, controller, callback, isAsync);
  engine::Ref<engine::VideoController> target = controller;
  auto apply = [target](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::VideoClip> clip = asset.As<engine::VideoClip>();
    // The clip goes to the controller's player, and a missing one leaves the current movie in
    // place.
    if (clip && target) target->Player().SetMovie(clip);
    return clip.Get();
  };
  SetNewest(&UIResCom::_videoClipKey, &LoadUtil::LoadVideoClipAsync, res_path, std::nullopt, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetImageMaterialAsync(const std::string& res_path, engine::Image* image,
                                     DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetImageMaterialAsync, res_path, image, callback, isAsync);
  engine::Ref<engine::Image> target = image;
  auto apply = [target](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::Material> material = asset.As<engine::Material>();
    if (material && target) target->SetMaterial(material);
    return material.Get();
  };
  // The key differs from the one for image sprites, so a sprite and a material requested for the
  // same image can both be applied.
  SetNewest(&UIResCom::_curImgMatKey, &LoadUtil::LoadMaterialAsync, res_path, std::nullopt, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetSkeletonGraphicAsync(const std::string& res_path, const Name& name,
                                       engine::SkeletonGraphic* graphic, DelegateObject callback,
                                       bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetSkeletonGraphicAsync, res_path, name, graphic, callback, isAsync);
  engine::Ref<engine::SkeletonGraphic> target = graphic;
  // Hidden until its skeleton arrives, so the old one does not show meanwhile.
  if (target) target->SetEnabled(false);
  auto apply = [target](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::SkeletonData> data = asset.As<engine::SkeletonData>();
    if (target) {
      SetSkeletonData(*target, data, [](engine::SkeletonGraphic& g) { g.Clear(); });
      // Enabled again even when the data is missing, so a failed load brings the old skeleton back
      // instead of leaving the graphic hidden. An overtaken request never gets here; for the same
      // graphic, enabling is left to the newest one.
      target->SetEnabled(true);
    }
    return data.Get();
  };
  SetNewest(&UIResCom::_curSkResKey, &LoadUtil::LoadSkeletonDataAssetAsync, res_path, name, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetSkeletonAnimationAsync(const std::string& res_path, const Name& name,
                                         engine::SkeletonAnimation* animation, DelegateObject callback,
                                         bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetSkeletonAnimationAsync, res_path, name, animation, callback, isAsync);
  engine::Ref<engine::SkeletonAnimation> target = animation;
  auto apply = [target, res_path](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::SkeletonData> data = asset.As<engine::SkeletonData>();
    // With no component to set up, the callback still gets the loaded data.
    if (!target) return data.Get();
    // An exception from clearing or initializing is logged and stops here, so the completion in
    // SetNewest still goes on to the callback and to RemoveRequest.
    try {
      SetSkeletonData(*target, data, [](engine::SkeletonAnimation& a) { a.ClearState(); });
    } catch (const std::exception& e) {
      base::Log::Error("", "[v3]skeleton 初始错误, res_path = {0}  path = {1}\nException = {2}", res_path,
                       PathOf(target), e.what());
    }
    return data.Get();
  };
  SetNewest(&UIResCom::_curSkAnimKey, &LoadUtil::LoadSkeletonDataAssetAsync, res_path, name, std::move(apply),
            std::move(callback), isAsync);
}

void UIResCom::SetRawImageAsync(const std::string& res_path, const Name& res_name, engine::RawImage* rawImage,
                                DelegateObject callback, bool isAsync) {
  KEEL_HOTFIX(UIResCom, Hotfix0_SetRawImageAsync, res_path, res_name, rawImage, callback, isAsync);
  engine::Ref<engine::RawImage> target = rawImage;
  auto apply = [target](const engine::Ref<engine::Object>& asset) -> engine::Object* {
    const engine::Ref<engine::Texture> texture = asset.As<engine::Texture>();
    if (texture && target) {
      target->SetTexture(texture);
      // An inactive node is switched on only once it has its texture, so it does not appear with
      // nothing loaded. A missing texture leaves both the node and its old texture as they are.
      if (!target->GetNode().ActiveSelf()) target->GetNode().SetActive(true);
    }
    return texture.Get();
  };
  SetNewest(&UIResCom::_curRawImgKey, &LoadUtil::LoadTexture2DAsync, res_path, res_name, std::move(apply),
            std::move(callback), isAsync);
}
