/*
 * Publishes UIUtil to scripts as one chain of name and address pairs on a script::Class. Some
 * methods are bound directly and others through a NilStrings wrapper built around the method's
 * address. Among the methods defined in UIUtilActivation.cpp, the wrapper appears exactly where
 * the signature has a string parameter: SetTfActive goes through it, SetGoActive does not.
 * Overloads share one script name and are told apart by casts, which the Tf and Text aliases keep
 * short. No state is kept here; the result lives in the binder passed in.
 */
#include "client/ui/UIUtil.h"
#include "client/ui/detail/NilStrings.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "script/Class.h"
#include "script/EngineValues.h"

using ui_detail::NilStrings;

namespace {

using Tf = engine::Transform*;
using Text = const std::string&;

}  // namespace

// Has to run on a binder before scripts using that binder can reach UIUtil. The C++ compiler
// checks the addresses but not the quoted names, so renaming a method in C++ forces an edit here
// while its script name stays as it was. Changing a quoted name, including spellings such as
// SetGary or GetScreenheight, breaks the scripts that call it. A new UIUtil method stays invisible
// to scripts until it gets an entry, and one with string parameters should follow the wrapped form
// of its neighbours.
void RegisterUIUtilBindings(script::Binder& binder) {
  // GetComponent, LoadTemplate, SetGraphicDark and Destroy appear twice, once per overload. Their
  // addresses are ambiguous without a static_cast, whose parameter list must match exactly,
  // references included: (Text, Tf) selects the two-argument LoadTemplate, and adding
  // DelegateResAssetRequest selects the other. Function pointers carry no default arguments, so a
  // default declared on a method is not part of what is bound. Either Destroy entry removes the
  // whole node when given a transform, because the Object form tests for one. The mat_ fields are
  // passed by address, not by their value at registration.
  script::Class<UIUtil>(binder, "UIUtil")
      .StaticField("mat_gray", &UIUtil::mat_gray)
      .StaticField("mat_outline", &UIUtil::mat_outline)
      .StaticField("mat_dark", &UIUtil::mat_dark)
      .StaticField("mat_outline_dark", &UIUtil::mat_outline_dark)
      .StaticFunction("FindTransform", &NilStrings<&UIUtil::FindTransform>::Call)
      .StaticFunction("FindSceneNode", &NilStrings<&UIUtil::FindSceneNode>::Call)
      .StaticFunction("HaveTransform", &NilStrings<&UIUtil::HaveTransform>::Call)
      .StaticFunction("GetName", &NilStrings<&UIUtil::GetName>::Call)
      .StaticFunction("GetObjectName", &UIUtil::GetObjectName)
      .StaticFunction("GetPath", &UIUtil::GetPath)
      .StaticFunction(
          "GetComponent",
          &NilStrings<static_cast<engine::Component* (*)(Tf, Text, Text, bool)>(&UIUtil::GetComponent)>::Call)
      .StaticFunction(
          "GetComponent",
          &NilStrings<static_cast<engine::Component* (*)(Tf, Text, Text)>(&UIUtil::GetComponent)>::Call)
      .StaticFunction("SetNullCallBack", &NilStrings<&UIUtil::SetNullCallBack>::Call)
      .StaticFunction("SetICallBack", &NilStrings<&UIUtil::SetICallBack>::Call)
      .StaticFunction("SetITCallBack", &NilStrings<&UIUtil::SetITCallBack>::Call)
      .StaticFunction("SetOnClickBTN", &NilStrings<&UIUtil::SetOnClickBTN>::Call)
      .StaticFunction("SetToggleCallback", &NilStrings<&UIUtil::SetToggleCallback>::Call)
      .StaticFunction("SetScrollRectOnValueChangeListener",
                      &NilStrings<&UIUtil::SetScrollRectOnValueChangeListener>::Call)
      .StaticFunction("AddScrollRectOnValueChangeListener",
                      &NilStrings<&UIUtil::AddScrollRectOnValueChangeListener>::Call)
      .StaticFunction("SetSliderOnChanger", &NilStrings<&UIUtil::SetSliderOnChanger>::Call)
      .StaticFunction("SetButtonGroup", &NilStrings<&UIUtil::SetButtonGroup>::Call)
      .StaticFunction("SetTabOnClick", &NilStrings<&UIUtil::SetTabOnClick>::Call)
      .StaticFunction("SetSkeletonEven", &NilStrings<&UIUtil::SetSkeletonEven>::Call)
      .StaticFunction("GetText", &NilStrings<&UIUtil::GetText>::Call)
      .StaticFunction("SetTextContent", &NilStrings<&UIUtil::SetTextContent>::Call)
      .StaticFunction("SetText", &NilStrings<&UIUtil::SetText>::Call)
      .StaticFunction("SetTextWithColor", &NilStrings<&UIUtil::SetTextWithColor>::Call)
      .StaticFunction("SetTextWithOutlineColor", &NilStrings<&UIUtil::SetTextWithOutlineColor>::Call)
      .StaticFunction("RunLampPlayText", &NilStrings<&UIUtil::RunLampPlayText>::Call)
      .StaticFunction("SetInputText", &NilStrings<&UIUtil::SetInputText>::Call)
      .StaticFunction("GetInputText", &NilStrings<&UIUtil::GetInputText>::Call)
      .StaticFunction("SetTextKey", &NilStrings<&UIUtil::SetTextKey>::Call)
      .StaticFunction("GetLanguage", &NilStrings<&UIUtil::GetLanguage>::Call)
      .StaticFunction("GetStrLen", &NilStrings<&UIUtil::GetStrLen>::Call)
      .StaticFunction("GetLimitStr", &NilStrings<&UIUtil::GetLimitStr>::Call)
      .StaticFunction("CheckStrIsSpace", &NilStrings<&UIUtil::CheckStrIsSpace>::Call)
      .StaticFunction("PlayText", &NilStrings<&UIUtil::PlayText>::Call)
      .StaticFunction("PlayText2", &NilStrings<&UIUtil::PlayText2>::Call)
      .StaticFunction("PlayText3", &NilStrings<&UIUtil::PlayText3>::Call)
      .StaticFunction("GetRichText", &NilStrings<&UIUtil::GetRichText>::Call)
      .StaticFunction("SetRichText", &NilStrings<&UIUtil::SetRichText>::Call)
      .StaticFunction("SetRichTextWithColor", &NilStrings<&UIUtil::SetRichTextWithColor>::Call)
      .StaticFunction("SetRichTextKey", &NilStrings<&UIUtil::SetRichTextKey>::Call)
      .StaticFunction("SetRichTextContent", &NilStrings<&UIUtil::SetRichTextContent>::Call)
      .StaticFunction("SetImageSprite", &NilStrings<&UIUtil::SetImageSprite>::Call)
      .StaticFunction("SetImageFillAmount", &NilStrings<&UIUtil::SetImageFillAmount>::Call)
      .StaticFunction("SetAtlasImage", &NilStrings<&UIUtil::SetAtlasImage>::Call)
      .StaticFunction("SetAtlasImageAuto", &NilStrings<&UIUtil::SetAtlasImageAuto>::Call)
      .StaticFunction("SetSpriteRenderer", &NilStrings<&UIUtil::SetSpriteRenderer>::Call)
      .StaticFunction("SetImageMaterial", &NilStrings<&UIUtil::SetImageMaterial>::Call)
      .StaticFunction("SetTextMaterial", &NilStrings<&UIUtil::SetTextMaterial>::Call)
      .StaticFunction("SetRawImage", &NilStrings<&UIUtil::SetRawImage>::Call)
      .StaticFunction("SetSkeleton", &NilStrings<&UIUtil::SetSkeleton>::Call)
      .StaticFunction("SetSkeletonGraphic", &NilStrings<&UIUtil::SetSkeletonGraphic>::Call)
      .StaticFunction("SetStart", &NilStrings<&UIUtil::SetStart>::Call)
      .StaticFunction("LoadTemplate",
                      &NilStrings<static_cast<void (*)(Text, Tf)>(&UIUtil::LoadTemplate)>::Call)
      .StaticFunction(
          "LoadTemplate",
          &NilStrings<static_cast<void (*)(Text, Tf, DelegateResAssetRequest)>(&UIUtil::LoadTemplate)>::Call)
      .StaticFunction("SetGradient", &NilStrings<&UIUtil::SetGradient>::Call)
      .StaticFunction("PlayAnimation", &NilStrings<&UIUtil::PlayAnimation>::Call)
      .StaticFunction("PlayAnimator", &NilStrings<&UIUtil::PlayAnimator>::Call)
      .StaticFunction("ParseHtmlString2Color", &NilStrings<&UIUtil::ParseHtmlString2Color>::Call)
      .StaticFunction("SetGraphicAlpha", &NilStrings<&UIUtil::SetGraphicAlpha>::Call)
      .StaticFunction("SetGraphicColor", &NilStrings<&UIUtil::SetGraphicColor>::Call)
      .StaticFunction("SetGraphicColorByStr", &NilStrings<&UIUtil::SetGraphicColorByStr>::Call)
      .StaticFunction("SetGary", &NilStrings<&UIUtil::SetGary>::Call)
      .StaticFunction("SetGaryAll", &UIUtil::SetGaryAll)
      .StaticFunction("SetGraphicDark",
                      static_cast<void (*)(engine::Graphic*, bool)>(&UIUtil::SetGraphicDark))
      .StaticFunction("SetGraphicDark",
                      &NilStrings<static_cast<void (*)(Tf, bool, Text)>(&UIUtil::SetGraphicDark)>::Call)
      .StaticFunction("SetGraphicDarkAll", &UIUtil::SetGraphicDarkAll)
      .StaticFunction("SetImageDarkAll", &UIUtil::SetImageDarkAll)
      .StaticFunction("SetUIPosition", &NilStrings<&UIUtil::SetUIPosition>::Call)
      .StaticFunction("SetLocalPosition", &NilStrings<&UIUtil::SetLocalPosition>::Call)
      .StaticFunction("SetPosition", &UIUtil::SetPosition)
      .StaticFunction("SetUIScale", &NilStrings<&UIUtil::SetUIScale>::Call)
      .StaticFunction("SetSizeDelta", &NilStrings<&UIUtil::SetSizeDelta>::Call)
      .StaticFunction("SetGoParent", &NilStrings<&UIUtil::SetGoParent>::Call)
      .StaticFunction("SetParent", &NilStrings<&UIUtil::SetParent>::Call)
      .StaticFunction("SetParentIgnoreTransform", &NilStrings<&UIUtil::SetParentIgnoreTransform>::Call)
      .StaticFunction("SetLayoutVertical", &UIUtil::SetLayoutVertical)
      .StaticFunction("AdaptiveRatio", &UIUtil::AdaptiveRatio)
      .StaticFunction("GetScreenWidth", &UIUtil::GetScreenWidth)
      .StaticFunction("GetScreenheight", &UIUtil::GetScreenheight)
      .StaticFunction("SetGoActive", &UIUtil::SetGoActive)
      .StaticFunction("SetTfActive", &NilStrings<&UIUtil::SetTfActive>::Call)
      .StaticFunction("SetExcludeActiveGO", &NilStrings<&UIUtil::SetExcludeActiveGO>::Call)
      .StaticFunction("Destroy", static_cast<void (*)(Tf)>(&UIUtil::Destroy))
      .StaticFunction("Destroy", static_cast<void (*)(engine::Object*)>(&UIUtil::Destroy))
      .StaticFunction("DestroyCom", &UIUtil::DestroyCom)
      .StaticFunction("Instantiate", &NilStrings<&UIUtil::Instantiate>::Call)
      .StaticFunction("InstantiateTrans", &NilStrings<&UIUtil::InstantiateTrans>::Call)
      .StaticFunction("CloneFlyAndDestroy", &UIUtil::CloneFlyAndDestroy)
      .StaticFunction("SetRaycast", &NilStrings<&UIUtil::SetRaycast>::Call)
      .StaticFunction("SetRenderOrder", &UIUtil::SetRenderOrder)
      .StaticFunction("SetRenderLayer", &NilStrings<&UIUtil::SetRenderLayer>::Call)
      .StaticFunction("AdjustRenderOrder", &UIUtil::AdjustRenderOrder)
      .StaticFunction("AddRenderOrder", &UIUtil::AddRenderOrder)
      .StaticFunction("AddLayer", &UIUtil::AddLayer)
      .StaticFunction("AddEffectMask", &UIUtil::AddEffectMask)
      .StaticFunction("SetGoOrCanvasActive", &UIUtil::SetGoOrCanvasActive)
      .StaticFunction("CloneComSetFun", &NilStrings<&UIUtil::CloneComSetFun>::Call)
      .StaticFunction("CloneComSetFunId", &NilStrings<&UIUtil::CloneComSetFunId>::Call)
      .StaticFunction("CloneComClone", &NilStrings<&UIUtil::CloneComClone>::Call)
      .StaticFunction("UseCloneCom", &NilStrings<&UIUtil::UseCloneCom>::Call)
      .StaticFunction("Tips", &NilStrings<&UIUtil::Tips>::Call)
      .StaticFunction("TipsK", &NilStrings<&UIUtil::TipsK>::Call)
      .StaticFunction("TipsReward", &NilStrings<&UIUtil::TipsReward>::Call)
      .StaticFunction("Wait", &NilStrings<&UIUtil::Wait>::Call)
      .StaticFunction("SetEven", &UIUtil::SetEven)
      .StaticFunction("GetToggleValue", &NilStrings<&UIUtil::GetToggleValue>::Call)
      .StaticFunction("SetToggleValue", &NilStrings<&UIUtil::SetToggleValue>::Call)
      .StaticFunction("SetButtonGroupIndex", &NilStrings<&UIUtil::SetButtonGroupIndex>::Call)
      .StaticFunction("ChooseTabByIndex", &NilStrings<&UIUtil::ChooseTabByIndex>::Call)
      .StaticFunction("MoveTo", &NilStrings<&UIUtil::MoveTo>::Call)
      .StaticFunction("MoveFromTo", &NilStrings<&UIUtil::MoveFromTo>::Call)
      .StaticFunction("SetSliderValue", &NilStrings<&UIUtil::SetSliderValue>::Call)
      .StaticFunction("GetSliderValue", &NilStrings<&UIUtil::GetSliderValue>::Call)
      .StaticFunction("SetSliderRunTo", &NilStrings<&UIUtil::SetSliderRunTo>::Call)
      .StaticFunction("SetSliderFromTo", &NilStrings<&UIUtil::SetSliderFromTo>::Call)
      .StaticFunction("SetSkeletonAnimStartAndEnd", &NilStrings<&UIUtil::SetSkeletonAnimStartAndEnd>::Call)
      .StaticFunction("SetSkeletonAnimTimeScale", &NilStrings<&UIUtil::SetSkeletonAnimTimeScale>::Call)
      .StaticFunction("ResetSkeleton", &NilStrings<&UIUtil::ResetSkeleton>::Call)
      .StaticFunction("LogError", &NilStrings<&UIUtil::LogError>::Call);
}
