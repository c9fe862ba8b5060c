// Fits its panel inside the device's safe area (the screen free of notches and rounded corners) when it
// wakes: horizontally by default, vertically with ConformY.
#pragma once

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/math/Rect.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class SafeArea : public engine::Component {
  KEEL_COMPONENT(SafeArea, engine::Component)

 public:
  // Simulated devices, honoured only inside an editor; this client never runs in one.
  enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

  SafeArea();
  static void DescribeFields(engine::FieldList& fields);

  // Applies the safe area when it or the screen's size or orientation changed since the last time.
  void Refresh();
  engine::Rect GetSafeArea();
  void ApplySafeArea(engine::Rect r);

  inline static SimDevice Sim = SimDevice::None;
  engine::Ref<engine::RectTransform> Panel;
  engine::Rect LastSafeArea{0, 0, 0, 0};
  int LastScreenWidth = 0;
  int LastScreenHeight = 0;
  engine::ScreenOrientation LastOrientation = engine::ScreenOrientation::AutoRotation;
  bool ConformX = true;
  bool ConformY = false;
  bool Logging = false;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SafeArea*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(SafeArea*));
  KEEL_HOTFIX_SLOT(Hotfix0_Refresh, void(SafeArea*));
  KEEL_HOTFIX_SLOT(Hotfix0_GetSafeArea, engine::Rect(SafeArea*));
  KEEL_HOTFIX_SLOT(Hotfix0_ApplySafeArea, void(SafeArea*, engine::Rect));

 protected:
  void OnWake() override;
};

void RegisterSafeAreaBindings(script::Binder& binder);
