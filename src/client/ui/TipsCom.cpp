/*
 * Shows text toasts from a pool. The static Tips finds the host that OnWake stored and calls
 * ShowWarn, which takes a toast, fills in its text and launches it; the flight's callback hands it
 * to Free, which puts it in free_list for reuse. The second list, `all`, records the toasts made,
 * so that Dispose can find those in the air, which free_list does not hold.
 */
#include "client/ui/TipsCom.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/detail/ToastFlight.h"
#include "engine/Fields.h"
#include "engine/ui/Text.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TipsCom, "TipsCom")
KEEL_REGISTER_HOTFIX(TipsCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_Tips);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_Dispose);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_ShowWarn);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_GetSceneNode);
KEEL_REGISTER_HOTFIX(TipsCom, Hotfix0_Free);

TipsCom::TipsCom() {
  KEEL_HOTFIX_CTOR(TipsCom, c_Hotfix0_ctor);
}

void TipsCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("tmp", &TipsCom::tmp)
      .Add("ease", &TipsCom::ease)
      .Add("duration", &TipsCom::duration)
      .Add("end", &TipsCom::end);
}

void TipsCom::OnWake() {
  KEEL_HOTFIX(TipsCom, Hotfix0_OnWake);
  _Instance = this;
}

void TipsCom::Tips(const std::string& tips) {
  KEEL_HOTFIX_STATIC(TipsCom, Hotfix0_Tips, tips);
  TipsCom* host = _Instance.Get();
  if (!host) {
    base::Log::Error("TipsCom", "Tips: there is no TipsCom in the scene to show \"{0}\"\n{1}", tips,
                     Util::GetTraceback());
    return;
  }
  host->ShowWarn(tips);
}

void TipsCom::Dispose() {
  KEEL_HOTFIX_STATIC(TipsCom, Hotfix0_Dispose);
  TipsCom* host = _Instance.Get();
  if (!host) return;
  // Looping over a copy keeps the iteration valid if anything run from Free changes `all`.
  const std::vector<engine::Ref<engine::Node>> shown = host->all;
  for (const engine::Ref<engine::Node>& toast : shown) {
    // Being active is what tells a flying toast from a pooled one. With three made and one landed,
    // two are freed here and the landed one is not queued a second time.
    if (toast && toast->ActiveSelf()) host->Free(toast.Get());
  }
}

void TipsCom::ShowWarn(const std::string& tips) {
  KEEL_HOTFIX(TipsCom, Hotfix0_ShowWarn, tips);
  engine::Node* toast = GetSceneNode();
  if (!toast) return;
  engine::Node* content = toast->Find("content");
  engine::Text* text = content ? content->GetComponent<engine::Text>() : nullptr;
  // A toast without text is still flown, because the flight's callback is what returns it to the
  // pool.
  if (!text) {
    base::Log::Error("TipsCom", "ShowWarn: the toast has no text at \"content\"\n{0}", Util::GetTraceback());
  } else {
    text->SetText(tips);
  }
  // The callback runs later, when the host or the toast may be gone, so it holds references it can
  // test instead of raw pointers.
  const engine::Ref<engine::Node> flying(toast);
  const engine::Ref<TipsCom> self(this);
  toast_flight::Fly(*toast, end, duration, ease, [self, flying] {
    if (self && flying) self->Free(flying.Get());
  });
}

engine::Node* TipsCom::GetSceneNode() {
  KEEL_HOTFIX(TipsCom, Hotfix0_GetSceneNode);
  bool made = false;
  engine::Node* toast = toast_flight::Take(free_list, tmp, GetNode(), "TipsCom", made);
  // A reused toast was recorded when it was made; adding it again would duplicate it in `all`.
  if (made) all.emplace_back(toast);
  return toast;
}

// Call it once per shown toast: the node is queued without a search for duplicates, and Dispose
// relies on the node being switched off here.
void TipsCom::Free(engine::Node* go) {
  KEEL_HOTFIX(TipsCom, Hotfix0_Free, go);
  if (!go) return;
  go->SetActive(false);
  free_list.emplace_back(go);
}
