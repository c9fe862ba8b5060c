// One load request: the cache entry it loads, its callbacks and whether it was aborted. It belongs to
// its issuer until Dispose; then ResAssetRequestPool resets it at the end of the frame and hands it out
// again. Its generation rises on each recycling, so a load routine that outlives the request's life
// never completes its next one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/resources/ResAsset.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class ResAssetRequest;

// (asset, request): the asset is null when loading failed; a will-request callback gets a null asset.
using DelegateResAssetRequest =
    std::function<void(engine::Ref<engine::Object>, std::shared_ptr<ResAssetRequest>)>;

class ResAssetRequest : public std::enable_shared_from_this<ResAssetRequest> {
 public:
  ResAssetRequest();

  // The first recycled request or a new one: not aborted, without entry, tag or callbacks.
  static std::shared_ptr<ResAssetRequest> Create();
  // Drops both callbacks and stops the recorded routine, if any.
  void Abort();
  // Abort, then queued to be recycled at the end of the frame; the issuer must not touch it afterwards.
  void Dispose();
  bool IsAborted();

  // Calls the completion callback, if any, with the asset and this request (or null, for the scene
  // loader's callbacks), and clears `cor`: what a load ends with, unless the request was recycled after
  // the load started (`generationAtStart`).
  void Complete(const engine::Ref<engine::Object>& asset, std::uint64_t generationAtStart,
                bool handsRequest = true);

  std::shared_ptr<ResAsset> resAsset;
  engine::RoutineHandle cor;
  std::string tagName;
  bool isAborted = false;
  DelegateResAssetRequest callback;
  DelegateResAssetRequest willRequestCallback;
  std::uint64_t generation = 0;
  // Membership of ResAssetRequestPool's lists, so that none takes a request twice.
  bool inUsePool = false;
  bool inFreePool = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ResAssetRequest*));
  KEEL_HOTFIX_SLOT(Hotfix0_Create, std::shared_ptr<ResAssetRequest>());
  KEEL_HOTFIX_SLOT(Hotfix0_Abort, void(ResAssetRequest*));
  KEEL_HOTFIX_SLOT(Hotfix0_Dispose, void(ResAssetRequest*));
  KEEL_HOTFIX_SLOT(Hotfix0_IsAborted, bool(ResAssetRequest*));
};

void RegisterResAssetRequestBindings(script::Binder& binder);
