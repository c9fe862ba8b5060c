/*
 * Keeps two overlays up by counted holds, the wait indicator and the touch mask. Static calls go
 * through Host to the instance woken last, whose _Wait and _SetEven take or release a hold and
 * hide the overlay when Release says so. OnUpdate watches both time-outs and forces down an
 * overlay held too long. Each overlay has its own count and timer, while _dt is shared by both.
 */
#include "client/ui/UIComUtil.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/detail/CountedOverlay.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(UIComUtil, "UIComUtil")
KEEL_REGISTER_HOTFIX(UIComUtil, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_GetInstance);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_Wait);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_SetEven);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_Clear);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0__Wait);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0__SetEven);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0__Clear);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(UIComUtil, Hotfix0_OnUpdate);

namespace {

// Hides an overlay the way the scripts' SetGoActive does: a missing node is logged.
void HideOverlay(const engine::Ref<engine::Node>& overlay) {
  if (!overlay) {
    base::Log::Error("UIComUtil", "SetGoActive go is null\n{0}", Util::GetTraceback());
    return;
  }
  if (overlay->ActiveSelf()) overlay->SetActive(false);
}

}  // namespace

UIComUtil::UIComUtil() {
  KEEL_HOTFIX_CTOR(UIComUtil, c_Hotfix0_ctor);
}

void UIComUtil::DescribeFields(engine::FieldList& fields) {
  fields.Add("waitTimeout", &UIComUtil::waitTimeout)
      .Add("eventTimeout", &UIComUtil::eventTimeout)
      .Add("wait_text_in", &UIComUtil::wait_text_in)
      .Add("wait_go_in", &UIComUtil::wait_go_in)
      .Add("even_root", &UIComUtil::even_root);
}

UIComUtil* UIComUtil::GetInstance() {
  KEEL_HOTFIX_STATIC(UIComUtil, Hotfix0_GetInstance);
  return _Instance.Get();
}

UIComUtil* UIComUtil::Host(const char* method) {
  UIComUtil* host = _Instance.Get();
  if (!host)
    base::Log::Error("UIComUtil", "{0}: there is no UIComUtil in the scene\n{1}", method,
                     Util::GetTraceback());
  return host;
}

void UIComUtil::Wait(bool bactive, const std::string& str) {
  KEEL_HOTFIX_STATIC(UIComUtil, Hotfix0_Wait, bactive, str);
  if (UIComUtil* host = Host("Wait")) host->_Wait(bactive);
}

void UIComUtil::SetEven(bool bactive) {
  KEEL_HOTFIX_STATIC(UIComUtil, Hotfix0_SetEven, bactive);
  if (UIComUtil* host = Host("SetEven")) host->_SetEven(bactive);
}

void UIComUtil::Clear() {
  KEEL_HOTFIX_STATIC(UIComUtil, Hotfix0_Clear);
  if (UIComUtil* host = Host("Clear")) host->_Clear();
}

void UIComUtil::OnWake() {
  KEEL_HOTFIX(UIComUtil, Hotfix0_OnWake);
  // A later host replaces an earlier one; holds counted on the earlier one stay there and are not
  // carried over.
  _Instance = this;
}

void UIComUtil::_Wait(bool bactive) {
  KEEL_HOTFIX(UIComUtil, Hotfix0__Wait, bactive);
  if (bactive) {
    counted_overlay::Hold(RefCount, _waitShowTime, waitTimeout, wait_go_in);
  } else if (counted_overlay::Release(RefCount, _waitShowTime)) {
    HideOverlay(wait_go_in);
  }
}

void UIComUtil::_SetEven(bool bactive) {
  KEEL_HOTFIX(UIComUtil, Hotfix0__SetEven, bactive);
  // The flag runs opposite to _Wait's: false takes a hold. Two calls with false need two with true
  // before the mask goes.
  if (!bactive) {
    counted_overlay::Hold(TouchMaskRefCount, _eventShowTime, eventTimeout, even_root);
  } else if (counted_overlay::Release(TouchMaskRefCount, _eventShowTime)) {
    HideOverlay(even_root);
  }
}

void UIComUtil::_Clear() {
  KEEL_HOTFIX(UIComUtil, Hotfix0__Clear);
  // Both overlays are reset whatever their counts, so a holder's later release finds its hold
  // already gone.
  _dt = 0;
  RefCount = 0;
  HideOverlay(wait_go_in);
  _waitShowTime = 0;
  TouchMaskRefCount = 0;
  HideOverlay(even_root);
  _eventShowTime = 0;
}

void UIComUtil::OnUpdate() {
  KEEL_HOTFIX(UIComUtil, Hotfix0_OnUpdate);
  // Time-outs are tested only when a whole unit has passed. At time scale 1 each frame adds 0.01,
  // so that is about every 101 frames; at scale 0 neither overlay times out.
  if (!counted_overlay::UnitPassed(_dt, static_cast<float>(GetWorld().GetTime().timeScale))) return;
  if (counted_overlay::TimedOut(_waitShowTime)) {
    base::Log::Error("", "UIComUtil waitTimeout!!\nLuaStrack:{0}", Util::GetTraceback());
    // Drops holds whose release never came. With 2 of them left, a new hold and its release would
    // end at 2 again and the overlay would stay up.
    RefCount = 0;
    HideOverlay(wait_go_in);
    _waitShowTime = 0;
  }
  // Tested apart from the wait indicator, so both can expire in the same unit.
  if (counted_overlay::TimedOut(_eventShowTime)) {
    base::Log::Error("", "UIComUtil eventTimeout!!\nLuaStrack:{0}", Util::GetTraceback());
    TouchMaskRefCount = 0;
    HideOverlay(even_root);
    _eventShowTime = 0;
  }
}
