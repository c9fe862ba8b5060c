// The loader a piece of UI holds its resources through: it preloads assets of eight kinds and loads UI
// templates, placing a copy under a node or under the root of a UI layer. It remembers every request it
// issued and every reference it took, so that disposing it (or destroying its node) aborts what is still
// pending and gives every reference back to the asset cache. The constructor and every method carry
// hot-fix hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "client/resources/LoadUtil.h"
#include "client/resources/ResAsset.h"
#include "client/resources/ResAssetRequest.h"
#include "client/resources/detail/ResourceHolding.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class UIAssetCom : public engine::Component {
  KEEL_COMPONENT(UIAssetCom, engine::Component)

 public:
  using Name = LoadUtil::Name;
  using Request = std::shared_ptr<ResAssetRequest>;

  UIAssetCom();

  void SetTagName(const std::string& tagName);
  void AddRequest(Request request);
  void RemoveRequest(Request request);
  // Aborts and disposes every pending request; with `isFree` also gives back every recorded reference.
  // The loader stays usable.
  void Dispose(bool isFree);
  // Gives back `count` references of an entry this loader recorded, at most as many as it recorded.
  void Release(std::shared_ptr<ResAsset> resAsset, std::uint64_t count);

  // Asynchronous loads; the callback gets (asset or null, request).
  Request PreLoadVideoClip(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadSceneNode(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadAudioClip(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadMaterial(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadTexture2D(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadSkeletonDataAsset(const std::string& path, const Name& name,
                                   DelegateResAssetRequest callback);
  Request PreLoadText(const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request PreLoadSprite(const std::string& path, const Name& name, DelegateResAssetRequest callback);

  // Template loads: the callback gets (the copy or null, null). A copy is made only while its parent
  // exists; a layer without a root (or no layer manager) is a missing parent. `isAsync` false tries a
  // synchronous load first.
  Request LoadTemplateInID(const std::string& path, int layer, DelegateResAssetRequest callback);
  Request LoadTemplateInID(const std::string& path, int layer, DelegateResAssetRequest callback,
                           bool isAsync);
  Request LoadTemplateInTrans(const std::string& path, engine::Transform* trans,
                              DelegateResAssetRequest callback);
  Request LoadTemplateInTrans(const std::string& path, engine::Transform* trans,
                              DelegateResAssetRequest callback, bool isAsync);
  Request LoadTemplateInTrans(const std::string& path, const Name& name, engine::Transform* trans,
                              DelegateResAssetRequest callback);
  Request LoadTemplateInTrans(const std::string& path, const Name& name, engine::Transform* trans,
                              DelegateResAssetRequest callback, bool isAsync);

  const std::string& TagName() const { return _tagName; }
  const resources::detail::ResourceHolding& Holding() const { return holding_; }

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIAssetCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTagName, void(UIAssetCom*, const std::string&));
  KEEL_HOTFIX_SLOT(Hotfix0_AddRequest, void(UIAssetCom*, Request));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveRequest, void(UIAssetCom*, Request));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(UIAssetCom*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_Release, void(UIAssetCom*, std::shared_ptr<ResAsset>, std::uint64_t));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(UIAssetCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadVideoClip,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadSceneNode,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadAudioClip,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadMaterial,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadTexture2D,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadSkeletonDataAsset,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadText,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_PreLoadSprite,
                   Request(UIAssetCom*, const std::string&, const Name&, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadTemplateInID,
                   Request(UIAssetCom*, const std::string&, int, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix1_LoadTemplateInID,
                   Request(UIAssetCom*, const std::string&, int, DelegateResAssetRequest, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_LoadTemplateInTrans,
                   Request(UIAssetCom*, const std::string&, engine::Transform*, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix1_LoadTemplateInTrans, Request(UIAssetCom*, const std::string&, engine::Transform*,
                                                        DelegateResAssetRequest, bool));
  KEEL_HOTFIX_SLOT(Hotfix2_LoadTemplateInTrans, Request(UIAssetCom*, const std::string&, const Name&,
                                                        engine::Transform*, DelegateResAssetRequest));
  KEEL_HOTFIX_SLOT(Hotfix3_LoadTemplateInTrans, Request(UIAssetCom*, const std::string&, const Name&,
                                                        engine::Transform*, DelegateResAssetRequest, bool));

 protected:
  void OnDestroy() override;

 private:
  using Loader = Request (*)(const std::string&, const Name&, const std::string&, DelegateResAssetRequest,
                             DelegateResAssetRequest, bool);

  Request PreLoad(Loader load, const std::string& path, const Name& name, DelegateResAssetRequest callback);
  Request LoadTemplate(const std::string& path, const Name& name, engine::Transform* parent,
                       DelegateResAssetRequest callback, bool isAsync);

  std::string _tagName;
  resources::detail::ResourceHolding holding_;
};

void RegisterUIAssetComBindings(script::Binder& binder);
