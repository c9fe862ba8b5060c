/*
 * Shows one indicator node while holds are counted, and takes it down when they are released, on
 * Clear or on a time-out. Unlike UIComUtil's static calls, Wait and Clear run on an instance that
 * callers fetch through GetInstance. OnUpdate drops every hold at once when the time-out is
 * reached.
 */
#include "client/ui/UIComUtilNetIndicator.h"

#include "base/Log.h"
#include "client/core/Util.h"
#include "client/ui/detail/CountedOverlay.h"
#include "engine/Fields.h"
#include "engine/World.h"

KEEL_REGISTER_COMPONENT(UIComUtilNetIndicator, "UIComUtilNetIndicator")

void UIComUtilNetIndicator::DescribeFields(engine::FieldList& fields) {
  fields.Add("wait_go", &UIComUtilNetIndicator::wait_go)
      .Add("waitTimeout", &UIComUtilNetIndicator::waitTimeout);
}

UIComUtilNetIndicator* UIComUtilNetIndicator::GetInstance() {
  return _Instance.Get();
}

void UIComUtilNetIndicator::OnWake() {
  _Instance = this;
}

void UIComUtilNetIndicator::Wait(bool bactive, const std::string&) {
  if (bactive) {
    counted_overlay::Hold(RefCount, _waitShowTime, waitTimeout, wait_go);
    return;
  }
  if (counted_overlay::Release(RefCount, _waitShowTime)) Hide();
}

void UIComUtilNetIndicator::Clear() {
  _waitShowTime = 0;
  _dt = 0;
  RefCount = 0;
  Hide();
}

void UIComUtilNetIndicator::Hide() {
  if (!wait_go) {
    base::Log::Error("UIComUtilNetIndicator", "the indicator node wait_go is missing\n{0}",
                     Util::GetTraceback());
    return;
  }
  wait_go->SetActive(false);
}

void UIComUtilNetIndicator::OnUpdate() {
  const float scale = static_cast<float>(GetWorld().GetTime().timeScale);
  // The order matters: UnitPassed has to run every frame to add to _dt, and the short circuit
  // keeps TimedOut to full units instead of every frame.
  if (!counted_overlay::UnitPassed(_dt, scale) || !counted_overlay::TimedOut(_waitShowTime)) return;
  base::Log::Error("", "UIComUtilNetIndicator waitTimeout!!\nLuaStrack:{0}", Util::GetTraceback());
  RefCount = 0;
  Hide();
  _waitShowTime = 0;
}
