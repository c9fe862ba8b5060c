/*
 * Gathers the set-up calls of the UI components into two functions, one that passes a script
 * binder to each component's binding function and one that calls StaticType on each component
 * type. Both are plain lists without conditions, and they name their shared components in the same
 * order, so they can be compared side by side. Nothing ties the lists together: an entry left out
 * of one still compiles. Neither function records that it has run, so a second call repeats every
 * step.
 */
#include "client/ui/UiRegistration.h"

#include "client/ui/AdaptiveCom.h"
#include "client/ui/AlignClamp.h"
#include "client/ui/AnimScheduler.h"
#include "client/ui/AnimationClipEventListener.h"
#include "client/ui/AutoHide.h"
#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourCom.h"
#include "client/ui/BehaviourParam.h"
#include "client/ui/ButtonCom.h"
#include "client/ui/ButtonDispose.h"
#include "client/ui/ButtonGroupCom.h"
#include "client/ui/CallCom.h"
#include "client/ui/ClickButton.h"
#include "client/ui/ClickVoiceCom.h"
#include "client/ui/ClockComAdd.h"
#include "client/ui/CloneCom.h"
#include "client/ui/ColorStatus.h"
#include "client/ui/ComBase.h"
#include "client/ui/DelayInst.h"
#include "client/ui/DelaySetActiveCom.h"
#include "client/ui/DragCom.h"
#include "client/ui/EraseHandler.h"
#include "client/ui/EventTriggerListener.h"
#include "client/ui/ExcludeActiveGO.h"
#include "client/ui/ExpandSceneNode.h"
#include "client/ui/ExpandTransform.h"
#include "client/ui/FadeInOutAnim.h"
#include "client/ui/FixScreenRatio.h"
#include "client/ui/FlotageCom.h"
#include "client/ui/FrameAnimation.h"
#include "client/ui/GameFun.h"
#include "client/ui/Glint.h"
#include "client/ui/Gradient.h"
#include "client/ui/InOutAnim.h"
#include "client/ui/LanguageCom.h"
#include "client/ui/LayerCom.h"
#include "client/ui/MaterialSetter.h"
#include "client/ui/MoveCom.h"
#include "client/ui/MoveComList.h"
#include "client/ui/NonBreakingSpaceTextComponent.h"
#include "client/ui/NonDrawingGraphic.h"
#include "client/ui/NumberText.h"
#include "client/ui/OneShotPressButton.h"
#include "client/ui/PlaceholderBtn.h"
#include "client/ui/PlayActionCom.h"
#include "client/ui/PositionCom.h"
#include "client/ui/PositionWorldCom.h"
#include "client/ui/PressButton.h"
#include "client/ui/ProcessCom.h"
#include "client/ui/ProgressBar.h"
#include "client/ui/ProgressBarPart.h"
#include "client/ui/RenderCollector.h"
#include "client/ui/RenderLayer.h"
#include "client/ui/RichTextLinkEventHandler.h"
#include "client/ui/RockPart.h"
#include "client/ui/RotationCom.h"
#include "client/ui/RunLampText.h"
#include "client/ui/SafeArea.h"
#include "client/ui/ScaleCom.h"
#include "client/ui/ScaleInOutAnim.h"
#include "client/ui/ScaleStatus.h"
#include "client/ui/ScreenRatio.h"
#include "client/ui/SetActiveCom.h"
#include "client/ui/SetActiveComParam.h"
#include "client/ui/ShortcutExtensions.h"
#include "client/ui/ShowImageByLanguage.h"
#include "client/ui/SimpleDrag.h"
#include "client/ui/SlideInOutAnim.h"
#include "client/ui/SliderCom.h"
#include "client/ui/SomeToFxCom.h"
#include "client/ui/SpriteStatus.h"
#include "client/ui/TextureSampleAnim.h"
#include "client/ui/TickCom.h"
#include "client/ui/TipsCom.h"
#include "client/ui/TipsComReward.h"
#include "client/ui/ToggleActive.h"
#include "client/ui/TouchEven.h"
#include "client/ui/TouchThrough.h"
#include "client/ui/TransformTweenCom.h"
#include "client/ui/TweenPath.h"
#include "client/ui/TweenUtil.h"
#include "client/ui/TweenVirtualBridge.h"
#include "client/ui/UIBreathingLight.h"
#include "client/ui/UIComUtil.h"
#include "client/ui/UIComUtilNetIndicator.h"
#include "client/ui/UIDrop.h"
#include "client/ui/UIDropMaze.h"
#include "client/ui/UIFlip.h"
#include "client/ui/UILayerCom.h"
#include "client/ui/UILayerSetting.h"
#include "client/ui/UIMailTimer.h"
#include "client/ui/UIManager.h"
#include "client/ui/UIPlotFunFade.h"
#include "client/ui/UIPolygon.h"
#include "client/ui/UIPosStatus.h"
#include "client/ui/UISizeStatus.h"
#include "client/ui/UIUtil.h"

// The caller's binder goes by reference through every call, so all of them work on the same
// object. No result is looked at, and a call that throws would leave the later components unbound.
// A new component with script bindings needs its header above and a line here, and a line in
// RegisterUiTypes as well if it has a StaticType to call.
void RegisterUiBindings(script::Binder& binder) {
  // ExpandTransform comes first here but has no line in RegisterUiTypes, whose list starts with
  // UIComUtilNetIndicator.
  RegisterExpandTransformBindings(binder);
  RegisterUIComUtilNetIndicatorBindings(binder);
  RegisterColorStatusBindings(binder);
  RegisterScaleStatusBindings(binder);
  RegisterSpriteStatusBindings(binder);
  RegisterUIPosStatusBindings(binder);
  RegisterUISizeStatusBindings(binder);
  RegisterExcludeActiveGOBindings(binder);
  // Only LanguageCom is bound at this point. The type list follows it with three more language
  // types that have no binding call.
  RegisterLanguageComBindings(binder);
  RegisterBehaviourComBindings(binder);
  RegisterMoveComListBindings(binder);
  RegisterSetActiveComBindings(binder);
  // The parameter companion of SetActiveCom is bound here without a line in the type list, where
  // SetActiveCom is followed directly by DelaySetActiveCom.
  RegisterSetActiveComParamBindings(binder);
  RegisterDelaySetActiveComBindings(binder);
  RegisterCallComBindings(binder);
  RegisterAutoHideBindings(binder);
  RegisterAnimationClipEventListenerBindings(binder);
  RegisterPositionComBindings(binder);
  RegisterPositionWorldComBindings(binder);
  RegisterRotationComBindings(binder);
  RegisterScaleComBindings(binder);
  RegisterSliderComBindings(binder);
  RegisterMoveComBindings(binder);
  RegisterFlotageComBindings(binder);
  RegisterFrameAnimationBindings(binder);
  RegisterGlintBindings(binder);
  RegisterRunLampTextBindings(binder);
  RegisterBaseComBindings(binder);
  // ComBase and BaseCom are two different entries with easily confused names. BaseCom appears in
  // both lists, while ComBase and BehaviourParam appear only in this one.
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
  // TweenVirtualBridge is bound without a StaticType call, as are RockPart and TweenUtil a little
  // further down.
  RegisterTweenVirtualBridgeBindings(binder);
  RegisterSomeToFxComBindings(binder);
  RegisterRockPartBindings(binder);
  RegisterTextureSampleAnimBindings(binder);
  RegisterTransformTweenComBindings(binder);
  RegisterTweenUtilBindings(binder);
  RegisterUIManagerBindings(binder);
  RegisterRenderCollectorBindings(binder);
  RegisterLayerComBindings(binder);
  RegisterUILayerComBindings(binder);
  RegisterUILayerSettingBindings(binder);
  RegisterRenderLayerBindings(binder);
  RegisterFixScreenRatioBindings(binder);
  RegisterScreenRatioBindings(binder);
  RegisterAdaptiveComBindings(binder);
  RegisterSafeAreaBindings(binder);
  RegisterUIComUtilBindings(binder);
  RegisterTouchEvenBindings(binder);
  RegisterTipsComBindings(binder);
  RegisterTipsComRewardBindings(binder);
  RegisterNumberTextBindings(binder);
  RegisterProgressBarBindings(binder);
  RegisterProcessComBindings(binder);
  // ProgressBar and ProcessCom are in both lists, but ProgressBarPart is only in this one.
  RegisterProgressBarPartBindings(binder);
  RegisterClockComAddBindings(binder);
  RegisterUIMailTimerBindings(binder);
  RegisterGradientBindings(binder);
  RegisterUIFlipBindings(binder);
  RegisterCloneComBindings(binder);
  RegisterDelayInstBindings(binder);
  RegisterMaterialSetterBindings(binder);
  // Binds UIUtil, whose methods are called on the class itself and not on a component instance. It
  // has no line in the type list.
  RegisterUIUtilBindings(binder);
  RegisterNonBreakingSpaceTextComponentBindings(binder);
  // This call and the next two, for ShortcutExtensions and GameFun, form a run that the type list
  // skips: there, ButtonCom comes right after NonBreakingSpaceTextComponent.
  RegisterExpandSceneNodeBindings(binder);
  RegisterShortcutExtensionsBindings(binder);
  RegisterGameFunBindings(binder);
  RegisterButtonComBindings(binder);
  RegisterButtonGroupComBindings(binder);
  RegisterClickButtonBindings(binder);
  RegisterClickVoiceComBindings(binder);
  RegisterOneShotPressButtonBindings(binder);
  RegisterPressButtonBindings(binder);
  RegisterPlaceholderBtnBindings(binder);
  RegisterTickComBindings(binder);
  RegisterToggleActiveBindings(binder);
  RegisterTouchThroughBindings(binder);
  RegisterEventTriggerListenerBindings(binder);
  RegisterUIPolygonBindings(binder);
  RegisterNonDrawingGraphicBindings(binder);
  RegisterSimpleDragBindings(binder);
  RegisterUIDropBindings(binder);
  RegisterUIDropMazeBindings(binder);
  RegisterEraseHandlerBindings(binder);
  RegisterRichTextLinkEventHandlerBindings(binder);
  RegisterPlayActionComBindings(binder);
  RegisterDragComBindings(binder);
  RegisterAlignClampBindings(binder);
}

// The returned types are discarded, so the calls are made purely for what StaticType does when it
// runs. To check this list against the bindings, take the 95 calls there, remove the 12 that have
// no type line and add the 4 types that have no binding call, which gives the 87 lines here.
// Adding or removing a component on one side alone changes that sum.
void RegisterUiTypes() {
  UIComUtilNetIndicator::StaticType();
  ColorStatus::StaticType();
  ScaleStatus::StaticType();
  SpriteStatus::StaticType();
  UIPosStatus::StaticType();
  UISizeStatus::StaticType();
  ExcludeActiveGO::StaticType();
  LanguageCom::StaticType();
  // LanguageProCom has no include under its own name, so its declaration arrives through one of
  // the other headers; check for that before removing an include that looks unused. It has no
  // binding call either.
  LanguageProCom::StaticType();
  // Both ShowImageByLanguage types are listed here without binding calls. The V2 type has no
  // include of its own name, just like LanguageProCom.
  ShowImageByLanguage::StaticType();
  ShowImageByLanguageV2::StaticType();
  BehaviourCom::StaticType();
  MoveComList::StaticType();
  SetActiveCom::StaticType();
  DelaySetActiveCom::StaticType();
  CallCom::StaticType();
  AutoHide::StaticType();
  AnimationClipEventListener::StaticType();
  // ButtonDispose is the fourth type without a binding call. It sits between
  // AnimationClipEventListener and PositionCom, which are neighbours in the binding list.
  ButtonDispose::StaticType();
  PositionCom::StaticType();
  PositionWorldCom::StaticType();
  RotationCom::StaticType();
  ScaleCom::StaticType();
  SliderCom::StaticType();
  MoveCom::StaticType();
  FlotageCom::StaticType();
  FrameAnimation::StaticType();
  Glint::StaticType();
  RunLampText::StaticType();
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
  UIManager::StaticType();
  RenderCollector::StaticType();
  LayerCom::StaticType();
  UILayerCom::StaticType();
  UILayerSetting::StaticType();
  RenderLayer::StaticType();
  FixScreenRatio::StaticType();
  ScreenRatio::StaticType();
  AdaptiveCom::StaticType();
  SafeArea::StaticType();
  UIComUtil::StaticType();
  TouchEven::StaticType();
  TipsCom::StaticType();
  TipsComReward::StaticType();
  NumberText::StaticType();
  ProgressBar::StaticType();
  ProcessCom::StaticType();
  ClockComAdd::StaticType();
  UIMailTimer::StaticType();
  Gradient::StaticType();
  UIFlip::StaticType();
  CloneCom::StaticType();
  DelayInst::StaticType();
  MaterialSetter::StaticType();
  NonBreakingSpaceTextComponent::StaticType();
  ButtonCom::StaticType();
  ButtonGroupCom::StaticType();
  ClickButton::StaticType();
  ClickVoiceCom::StaticType();
  OneShotPressButton::StaticType();
  PressButton::StaticType();
  PlaceholderBtn::StaticType();
  TickCom::StaticType();
  ToggleActive::StaticType();
  TouchThrough::StaticType();
  EventTriggerListener::StaticType();
  UIPolygon::StaticType();
  // The type needs its EngineExt qualifier here, although its binding function is called without
  // one. Searching for the bare name finds both.
  EngineExt::NonDrawingGraphic::StaticType();
  SimpleDrag::StaticType();
  UIDrop::StaticType();
  UIDropMaze::StaticType();
  EraseHandler::StaticType();
  RichTextLinkEventHandler::StaticType();
  PlayActionCom::StaticType();
  DragCom::StaticType();
  AlignClamp::StaticType();
}
