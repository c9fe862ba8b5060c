#include "client/ui/UiRegistration.h"

#include "client/ui/AnimScheduler.h"
#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourParam.h"
#include "client/ui/ComBase.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/FadeInOutAnim.h"
#include "client/ui/InOutAnim.h"
#include "client/ui/RockPart.h"
#include "client/ui/ScaleInOutAnim.h"
#include "client/ui/SlideInOutAnim.h"
#include "client/ui/SomeToFxCom.h"
#include "client/ui/TextureSampleAnim.h"
#include "client/ui/TransformTweenCom.h"
#include "client/ui/TweenPath.h"
#include "client/ui/TweenUtil.h"
#include "client/ui/TweenVirtualBridge.h"
#include "client/ui/UIBreathingLight.h"
#include "client/ui/UIComUtilNetIndicator.h"
#include "client/ui/UIPlotFunFade.h"

void RegisterUiBindings(script::Binder& binder) {
  RegisterExpandTransformBindings(binder);
  RegisterUIComUtilNetIndicatorBindings(binder);
  RegisterBaseComBindings(binder);
  RegisterComBaseBindings(binder);
  RegisterBehaviourParamBindings(binder);
  RegisterInOutAnimBindings(binder);
  RegisterScaleInOutAnimBindings(binder);
  RegisterFadeInOutAnimBindings(binder);
  RegisterSlideInOutAnimBindings(binder);
  RegisterAnimSchedulerBindings(binder);
  RegisterUIBreathingLightBindings(binder);
  RegisterUIPlotFunFadeBindings(binder);
  RegisterTweenPathBindings(binder);
  RegisterTweenVirtualBridgeBindings(binder);
  RegisterSomeToFxComBindings(binder);
  RegisterRockPartBindings(binder);
  RegisterTextureSampleAnimBindings(binder);
  RegisterTransformTweenComBindings(binder);
  RegisterTweenUtilBindings(binder);
}

void RegisterUiTypes() {
  UIComUtilNetIndicator::StaticType();
  BaseCom::StaticType();
  InOutAnim::StaticType();
  ScaleInOutAnim::StaticType();
  FadeInOutAnim::StaticType();
  SlideInOutAnim::StaticType();
  AnimScheduler::StaticType();
  UIBreathingLight::StaticType();
  UIPlotFunFade::StaticType();
  TweenPath::StaticType();
  SomeToFxCom::StaticType();
  TextureSampleAnim::StaticType();
  TransformTweenCom::StaticType();
}
