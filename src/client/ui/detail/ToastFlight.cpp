/*
 * Hands out toast nodes from a free list or by copying a template, and flies a toast with two
 * tweens of equal length and ease, one on its anchored position and one on its opacity.
 */
#include "client/ui/detail/ToastFlight.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/ExpandTransform.h"
#include "engine/Instantiate.h"
#include "engine/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace toast_flight {

bool Fly(engine::Node& toast, engine::Vector3 end, float duration, engine::Ease ease,
         std::function<void()> landed) {
  engine::RectTransform* rect = toast.GetRect();
  auto* group = toast.GetComponent<engine::CanvasGroup>();
  if (!rect || !group) {
    base::Log::Error("Tips", "{0} needs a rect node and a canvas group to fly\n{1}",
                     ExpandTransform::GetPath(&toast.GetTransform()), Util::GetTraceback());
    return false;
  }
  // A pooled toast may still be as its last flight left it, at `end` with alpha 0, so place and
  // opacity are reset before it is shown.
  rect->SetAnchoredPosition({0, 0});
  group->SetAlpha(1);
  toast.SetActive(true);
  engine::Tweens::AnchorPos(*rect, {end.x, end.y}, duration).SetEase(ease).OnComplete(std::move(landed));
  engine::Tweens::Fade(*group, 0, duration).SetEase(ease);
  return true;
}

engine::Node* Take(std::vector<engine::Ref<engine::Node>>& freeList, const engine::Ref<engine::Node>& tmp,
                   engine::Node& host, const char* domain, bool& made) {
  made = false;
  while (!freeList.empty()) {
    // The entry leaves the list even when its node is gone; a dead reference is dropped and the
    // next one tried.
    engine::Node* pooled = freeList.front().Get();
    freeList.erase(freeList.begin());
    if (pooled) return pooled;
  }
  if (!tmp) {
    base::Log::Error(domain, "the toast template tmp is missing\n{0}", Util::GetTraceback());
    return nullptr;
  }
  engine::Node* copy = engine::Instantiate(*tmp, &host);
  made = copy != nullptr;
  return copy;
}

}  // namespace toast_flight
