// Scales its node in when enabled and out when asked: from scaleInit to scaleEnd (or back) along the
// chosen axes, optionally through a bounce scale and, entering, after a delay.
#pragma once

#include "client/ui/InOutAnim.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"

class ScaleInOutAnim : public InOutAnim {
  KEEL_COMPONENT(ScaleInOutAnim, InOutAnim)

 public:
  enum class ScaleAxis { Uniform = 0, AxisX = 1, AxisY = 2, AxisZ = 3 };

  ScaleInOutAnim();
  static void DescribeFields(engine::FieldList& fields);

  // duration, the bounce when on and (entering) the delay; 0 when not wanted.
  float EnterDuration() override;
  float ExitDuration() override;
  void PlayEnterAnim() override;
  void PlayExitAnim() override;

  ScaleAxis axisType = ScaleAxis::Uniform;
  float scaleInit = 0;
  float scaleEnd = 1;
  bool enableBounce = false;
  float bounceScale = 1.2f;
  float bounceDuration = 0.1f;
  float enterDelay = 0;
  engine::TweenHandle _sequence;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ScaleInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_EnterDuration, float(ScaleInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_ExitDuration, float(ScaleInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayEnterAnim, void(ScaleInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayExitAnim, void(ScaleInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, void(ScaleInOutAnim*, bool));

 private:
  void Play(bool isExit);
  engine::Vector3 AlongAxes(float scale) const;
};

void RegisterScaleInOutAnimBindings(script::Binder& binder);
