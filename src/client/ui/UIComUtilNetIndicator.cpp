#include "client/ui/UIComUtilNetIndicator.h"

#include <algorithm>

#include "base/Log.h"
#include "client/core/Util.h"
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
    _waitShowTime = waitTimeout;
    ++RefCount;
    if (wait_go && !wait_go->ActiveSelf()) wait_go->SetActive(true);
    return;
  }
  const int before = RefCount;
  RefCount = std::max(0, RefCount - 1);
  if (before >= 2) return;
  _waitShowTime = 0;
  Hide();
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
  if (scale > 0) _dt += 0.01f / scale;
  if (_dt < 1) return;
  _dt = 0;
  if (_waitShowTime <= 0) return;
  _waitShowTime -= 1;
  if (_waitShowTime > 0) return;
  base::Log::Error("", "UIComUtilNetIndicator waitTimeout!!\nLuaStrack:{0}", Util::GetTraceback());
  RefCount = 0;
  Hide();
  _waitShowTime = 0;
}
