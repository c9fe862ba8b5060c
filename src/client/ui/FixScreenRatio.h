// Makes the canvas scaler follow the screen's height when the screen is wider than the 1280 x 720
// design, else its width; looks once more one second after its first frame.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class FixScreenRatio : public engine::Component {
  KEEL_COMPONENT(FixScreenRatio, engine::Component)

 public:
  FixScreenRatio();
  static void DescribeFields(engine::FieldList& fields);

  void Scale();

  inline static float windowRate = 1;
  inline static float screenRate = 1;
  float rateW = 1;
  float rateH = 1;
  inline static float width = 1280;
  inline static float height = 720;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  int _screenWidth = 0;
  int _screenHeight = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(FixScreenRatio*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(FixScreenRatio*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(FixScreenRatio*));
  KEEL_HOTFIX_SLOT(Hotfix0_Scale, void(FixScreenRatio*));

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  engine::Routine CheckAgain();
};

void RegisterFixScreenRatioBindings(script::Binder& binder);
