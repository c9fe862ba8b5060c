/*
 * Issues asset loads on behalf of one UI component and ties their lifetime to it. The public load
 * methods run their hot-fix hook first and then go through PreLoad, which passes the asset on, or
 * LoadTemplate, which instantiates it under a parent. Both wrap the caller's callback in a
 * completion that calls it and then removes the request from holding_, where requests and
 * references are tracked. Every load carries the tag set by SetTagName, and destruction ends in
 * Dispose(true).
 */
#include "client/resources/UIAssetCom.h"

#include <utility>

#include "base/Log.h"
#include "client/resources/LayerRoots.h"
#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/assets/NodeTemplate.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIAssetCom, "UIAssetCom")
KEEL_REGISTER_HOTFIX(UIAssetCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_SetTagName);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_AddRequest);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_RemoveRequest);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_Release);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadVideoClip);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadSceneNode);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadAudioClip);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadMaterial);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadTexture2D);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadSkeletonDataAsset);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadText);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_PreLoadSprite);
// Overloads share a name, so each has a slot of its own, numbered in declaration order: 0 and 1
// here, 0 to 3 for LoadTemplateInTrans.
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_LoadTemplateInID);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix1_LoadTemplateInID);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix0_LoadTemplateInTrans);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix1_LoadTemplateInTrans);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix2_LoadTemplateInTrans);
KEEL_REGISTER_HOTFIX(UIAssetCom, Hotfix3_LoadTemplateInTrans);

namespace {

constexpr const char* kDomain = "UIAssetCom";

// The root of a UI layer; none (logged) without a layer manager or for a layer outside its list, which
// the template load then treats as a parent that is gone.
engine::Transform* LayerRoot(int layer, const std::string& path) {
  LayerRootSource* source = LayerRoots::Source();
  if (!source) {
    base::Log::Error(kDomain,
                     "LoadTemplateInID: there is no UI layer manager; the template {0} gets no parent", path);
    return nullptr;
  }
  engine::Node* root = source->GetLayerRoot(layer);
  if (!root) {
    base::Log::Error(kDomain,
                     "LoadTemplateInID: the UI layer {0} has no root; the template {1} gets no parent", layer,
                     path);
    return nullptr;
  }
  return &root->GetTransform();
}

}  // namespace

UIAssetCom::UIAssetCom() {
  KEEL_HOTFIX_CTOR(UIAssetCom, c_Hotfix0_ctor);
}

void UIAssetCom::SetTagName(const std::string& tagName) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_SetTagName, tagName);
  // Read when a load is issued, so the tag has to be set before the loads that should carry it.
  _tagName = tagName;
}

void UIAssetCom::AddRequest(Request request) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_AddRequest, request);
  holding_.AddRequest(request, kDomain);
}

void UIAssetCom::RemoveRequest(Request request) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_RemoveRequest, request);
  holding_.RemoveRequest(request);
}

void UIAssetCom::Dispose(bool isFree) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_Dispose, isFree);
  holding_.Dispose(isFree, kDomain);
}

void UIAssetCom::Release(std::shared_ptr<ResAsset> resAsset, std::uint64_t count) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_Release, resAsset, count);
  holding_.Release(resAsset, count, kDomain);
}

void UIAssetCom::OnDestroy() {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_OnDestroy);
  // Goes through Dispose rather than straight to holding_, so the hook of Dispose covers
  // destruction too. True gives back the recorded references as well as aborting pending requests.
  Dispose(true);
}

// Shared by the eight PreLoad methods, which differ only in the LoadUtil function they pass as
// `load`; that function has to match the Loader signature. A null callback is allowed: the request
// is then only removed on completion.
UIAssetCom::Request UIAssetCom::PreLoad(Loader load, const std::string& path, const Name& name,
                                        DelegateResAssetRequest callback) {
  // The completion runs later and may find the component destroyed, so it holds a Ref and tests it
  // instead of using `this`.
  engine::Ref<UIAssetCom> self = this;
  auto complete = [self, callback = std::move(callback)](const engine::Ref<engine::Object>& asset,
                                                         const Request& request) {
    if (callback) callback(asset, request);
    // Tested after the callback, because the callback itself may destroy this component. Until
    // this point the request stays recorded as pending.
    if (self) self->RemoveRequest(request);
  };
  // WillRequestOf supplies the second callback, the one for the will-request step; the final true
  // asks for an asynchronous load.
  return load(path, name, _tagName, std::move(complete), resources::detail::WillRequestOf(*this), true);
}

UIAssetCom::Request UIAssetCom::PreLoadVideoClip(const std::string& path, const Name& name,
                                                 DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadVideoClip, path, name, callback);
  // The move empties the callback, so the hook above has to receive it first. The same order holds
  // in each load method below.
  return PreLoad(&LoadUtil::LoadVideoClipAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadSceneNode(const std::string& path, const Name& name,
                                                 DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadSceneNode, path, name, callback);
  return PreLoad(&LoadUtil::LoadSceneNodeAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadAudioClip(const std::string& path, const Name& name,
                                                 DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadAudioClip, path, name, callback);
  return PreLoad(&LoadUtil::LoadAudioClipAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadMaterial(const std::string& path, const Name& name,
                                                DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadMaterial, path, name, callback);
  return PreLoad(&LoadUtil::LoadMaterialAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadTexture2D(const std::string& path, const Name& name,
                                                 DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadTexture2D, path, name, callback);
  return PreLoad(&LoadUtil::LoadTexture2DAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadSkeletonDataAsset(const std::string& path, const Name& name,
                                                         DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadSkeletonDataAsset, path, name, callback);
  return PreLoad(&LoadUtil::LoadSkeletonDataAssetAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadText(const std::string& path, const Name& name,
                                            DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadText, path, name, callback);
  return PreLoad(&LoadUtil::LoadTextAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::PreLoadSprite(const std::string& path, const Name& name,
                                              DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_PreLoadSprite, path, name, callback);
  return PreLoad(&LoadUtil::LoadSpriteAsync, path, name, std::move(callback));
}

UIAssetCom::Request UIAssetCom::LoadTemplateInID(const std::string& path, int layer,
                                                 DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_LoadTemplateInID, path, layer, callback);
  // The layer is resolved now, not when the load ends: a root that appears in the meantime is not
  // picked up. No name is given, so the copy's tag ends in "/".
  return LoadTemplate(path, std::nullopt, LayerRoot(layer, path), std::move(callback), true);
}

UIAssetCom::Request UIAssetCom::LoadTemplateInID(const std::string& path, int layer,
                                                 DelegateResAssetRequest callback, bool isAsync) {
  KEEL_HOTFIX(UIAssetCom, Hotfix1_LoadTemplateInID, path, layer, callback, isAsync);
  // Differs from the overload above only in passing the caller's isAsync on instead of true.
  return LoadTemplate(path, std::nullopt, LayerRoot(layer, path), std::move(callback), isAsync);
}

UIAssetCom::Request UIAssetCom::LoadTemplateInTrans(const std::string& path, engine::Transform* trans,
                                                    DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix0_LoadTemplateInTrans, path, trans, callback);
  // A null trans is accepted: the asset is loaded all the same, but no copy is made and the
  // callback gets null.
  return LoadTemplate(path, std::nullopt, trans, std::move(callback), true);
}

UIAssetCom::Request UIAssetCom::LoadTemplateInTrans(const std::string& path, engine::Transform* trans,
                                                    DelegateResAssetRequest callback, bool isAsync) {
  KEEL_HOTFIX(UIAssetCom, Hotfix1_LoadTemplateInTrans, path, trans, callback, isAsync);
  return LoadTemplate(path, std::nullopt, trans, std::move(callback), isAsync);
}

UIAssetCom::Request UIAssetCom::LoadTemplateInTrans(const std::string& path, const Name& name,
                                                    engine::Transform* trans,
                                                    DelegateResAssetRequest callback) {
  KEEL_HOTFIX(UIAssetCom, Hotfix2_LoadTemplateInTrans, path, name, trans, callback);
  // The name selects the asset within the path and also becomes the last part of the copy's tag.
  return LoadTemplate(path, name, trans, std::move(callback), true);
}

UIAssetCom::Request UIAssetCom::LoadTemplateInTrans(const std::string& path, const Name& name,
                                                    engine::Transform* trans,
                                                    DelegateResAssetRequest callback, bool isAsync) {
  KEEL_HOTFIX(UIAssetCom, Hotfix3_LoadTemplateInTrans, path, name, trans, callback, isAsync);
  return LoadTemplate(path, name, trans, std::move(callback), isAsync);
}

// All template overloads end here. The asset is loaded as a scene node, and the copy is made only
// in the completion, so the parent's existence is judged at that moment and not when the load is
// issued.
UIAssetCom::Request UIAssetCom::LoadTemplate(const std::string& path, const Name& name,
                                             engine::Transform* parent, DelegateResAssetRequest callback,
                                             bool isAsync) {
  engine::Ref<UIAssetCom> self = this;
  // The raw pointer could dangle by the time the load ends; the Ref can be tested then.
  engine::Ref<engine::Transform> under = parent;
  // Built now because path and name are references that may be gone at completion. Path "ui/shop"
  // with name "item" gives "ui/shop/item"; without a name it gives "ui/shop/".
  std::string copyTag = path + "/" + name.value_or("");
  auto complete = [self, under, copyTag = std::move(copyTag), callback = std::move(callback)](
                      const engine::Ref<engine::Object>& asset, const Request& request) {
    engine::Node* copy = nullptr;
    const engine::Ref<engine::NodeTemplate> content = asset.As<engine::NodeTemplate>();
    // The copy stays null when the load failed, the asset is no NodeTemplate or the parent is
    // gone. The steps below still run, so the caller gets its callback and the request is removed
    // in each case.
    if (content && under) copy = engine::Instantiate(content->Content(), &under->GetNode());
    if (copy) {
      // A template may bring its own loader on its root node; that one is reused, so the copy does
      // not end up with two. Only the root is looked at, not the children.
      auto* loader = copy->GetComponent<UIAssetCom>();
      if (!loader) loader = copy->AddComponent<UIAssetCom>();
      // Set before the callback, so loads the callback starts through the copy's loader already
      // carry the template's tag and not this loader's.
      loader->SetTagName(copyTag);
    }
    // The request is withheld here, unlike in PreLoad; callers that need it use the return value
    // of the load method.
    if (callback) callback(engine::Ref<engine::Object>(copy), nullptr);
    // As in PreLoad, the callback may have destroyed this component, hence the test after it.
    if (self) self->RemoveRequest(request);
  };
  // The loader's own tag goes with the request, while copyTag serves only the copy.
  return LoadUtil::LoadSceneNodeAsync(path, name, _tagName, std::move(complete),
                                      resources::detail::WillRequestOf(*this), isAsync);
}
