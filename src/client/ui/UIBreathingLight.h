// Pulses its graphic's alpha between maxAlpha and minAlpha without end while playing.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class UIBreathingLight : public engine::Component {
  KEEL_COMPONENT(UIBreathingLight, engine::Component)

 public:
  UIBreathingLight();
  static void DescribeFields(engine::FieldList& fields);

  // Restarts from maxAlpha; without a graphic it only stops the old pulse and logs a warning.
  void Play();
  void Stop();
  engine::Graphic* LightGraphic();

  // Length of one fade, so a full cycle takes twice this. Play reads it together with the two
  // alphas: a change shows only after the next Play.
  float duration = 1;
  float minAlpha = 0;
  float maxAlpha = 1;
  // Tested in OnEnable alone; setting it on an enabled component starts nothing.
  bool autoPlay = false;
  engine::TweenHandle _tween;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(UIBreathingLight*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(UIBreathingLight*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDisable, void(UIBreathingLight*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, void(UIBreathingLight*));
  KEEL_HOTFIX_SLOT(Hotfix0_Stop, void(UIBreathingLight*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_LightGraphic, engine::Graphic*(UIBreathingLight*));

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Filled by LightGraphic on demand, so read it through that method.
  engine::Ref<engine::Graphic> _graphic;
};

void RegisterUIBreathingLightBindings(script::Binder& binder);
