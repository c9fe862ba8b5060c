/*
 * Finds one component by transform and path and forwards a request to it, for toggles, sliders,
 * button groups, tabs, clones, moves, skeletons and animations. When the component is not found, a
 * setter does nothing and a getter returns false or zero. Where a callback belongs to the request,
 * it is stored on the component before the action starts. LogError stands apart: it needs no
 * component and writes a message with a traceback.
 */
#include "client/ui/ButtonGroupCom.h"
#include "client/ui/CloneCom.h"
#include "client/ui/MoveCom.h"
#include "client/ui/PlayActionCom.h"
#include "client/ui/SliderCom.h"
#include "client/ui/UIUtil.h"
#include "client/ui/detail/UIUtilReport.h"
#include "client/widgets/TabController.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetToggleValue);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetToggleValue);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetButtonGroupIndex);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_ChooseTabByIndex);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_CloneComClone);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_UseCloneCom);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_MoveTo);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_MoveFromTo);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSliderValue);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_GetSliderValue);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSliderRunTo);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSliderFromTo);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSkeletonAnimStartAndEnd);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSkeletonAnimTimeScale);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_ResetSkeleton);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_PlayAnimation);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_PlayAnimator);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_LogError);

bool UIUtil::GetToggleValue(engine::Transform* transform, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetToggleValue, transform, path);
  auto* toggle = GetComponent<engine::Toggle>(transform, path);
  // False means either that the toggle is off or that there is none, so the result alone does not
  // tell the two apart.
  return toggle && toggle->IsOn();
}

void UIUtil::SetToggleValue(engine::Transform* transform, bool isOn, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetToggleValue, transform, isOn, path);
  if (auto* toggle = GetComponent<engine::Toggle>(transform, path)) toggle->SetIsOn(isOn);
}

void UIUtil::SetButtonGroupIndex(engine::Transform* tf, int index, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetButtonGroupIndex, tf, index, path);
  if (auto* group = GetComponent<ButtonGroupCom>(tf, path)) group->SetIndex(index);
}

void UIUtil::ChooseTabByIndex(engine::Transform* tf, int index, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_ChooseTabByIndex, tf, index, path);
  if (auto* controller = GetComponent<Wendle::TabController>(tf, path)) controller->ChooseByIndex(index);
}

void UIUtil::CloneComClone(engine::Transform* tf, int count, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_CloneComClone, tf, count, path);
  // Does not touch the component's fun, whereas UseCloneCom replaces it before cloning.
  if (auto* clone = GetComponent<CloneCom>(tf, path)) clone->Clone(count);
}

void UIUtil::UseCloneCom(engine::Transform* tf, int count, DelegateIntTransform fun,
                         const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_UseCloneCom, tf, count, fun, path);
  auto* clone = GetComponent<CloneCom>(tf, path);
  // Without a component the callback is dropped along with the request, so a caller must not wait
  // for it.
  if (!clone) return;
  // Stored before Clone, so that the callback is already in place while the cloning runs. An empty
  // fun is stored as well and replaces whatever was there.
  clone->fun = std::move(fun);
  clone->Clone(count);
}

void UIUtil::MoveTo(engine::Transform* tf, float tx, float ty, float delayTime, DelegateIntTransform fun,
                    const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_MoveTo, tf, tx, ty, delayTime, fun, path);
  auto* move = GetComponent<MoveCom>(tf, path);
  if (!move) return;
  // The callback must be set before the move starts, or the run could begin with the one left from
  // an earlier request. There is one slot per component, so a new request replaces the previous
  // callback.
  move->callback = std::move(fun);
  move->RunTo(tx, ty, delayTime);
}

void UIUtil::MoveFromTo(engine::Transform* tf, float fx, float fy, float tx, float ty, float delayTime,
                        DelegateIntTransform fun, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_MoveFromTo, tf, fx, fy, tx, ty, delayTime, fun, path);
  auto* move = GetComponent<MoveCom>(tf, path);
  if (!move) return;
  move->callback = std::move(fun);
  // Differs from MoveTo in giving the start point explicitly; the callback is handled in the same
  // way.
  move->FromTo(fx, fy, tx, ty, delayTime);
}

void UIUtil::SetSliderValue(engine::Transform* tf, float value, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSliderValue, tf, value, path);
  if (auto* slider = GetComponent<engine::Slider>(tf, path)) slider->SetValue(value);
}

float UIUtil::GetSliderValue(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_GetSliderValue, tf, path);
  auto* slider = GetComponent<engine::Slider>(tf, path);
  // Zero is also a value that a slider can really hold, so it does not prove that the slider is
  // absent.
  return slider ? slider->Value() : 0.0f;
}

void UIUtil::SetSliderRunTo(engine::Transform* tf, float tv, float processtime, float delayTime,
                            const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSliderRunTo, tf, tv, processtime, delayTime, path);
  // The timed runs need a SliderCom on the node, while SetSliderValue and GetSliderValue look for
  // the engine's own Slider. A node with only one of the two answers only half of these methods.
  if (auto* slider = GetComponent<SliderCom>(tf, path)) slider->RunTo(tv, processtime, delayTime);
}

void UIUtil::SetSliderFromTo(engine::Transform* tf, float fv, float tv, float processtime, float delayTime,
                             const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSliderFromTo, tf, fv, tv, processtime, delayTime, path);
  if (auto* slider = GetComponent<SliderCom>(tf, path)) slider->FromTo(fv, tv, processtime, delayTime);
}

void UIUtil::SetSkeletonAnimStartAndEnd(engine::Transform* tf, float startTime, float endTime,
                                        const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSkeletonAnimStartAndEnd, tf, startTime, endTime, path);
  auto* skeleton = GetComponent<engine::SkeletonAnimation>(tf, path);
  if (!skeleton) return;
  // Time is held at 0 while the start and end are changed, so the two are not in use half updated.
  skeleton->timeScale = 0;
  // A skeleton without a state and a track without an animation both end up as a null entry, so
  // one test below covers the two cases.
  engine::TrackEntry* entry = skeleton->State() ? skeleton->State()->GetCurrent(0) : nullptr;
  if (entry) {
    // The range is written on the entry now current on track 0, not on the skeleton itself. Call
    // this once the wanted animation is current there. The two times are stored as given, with no
    // check that the start comes before the end.
    entry->animationStart = startTime;
    entry->animationEnd = endTime;
  } else {
    // Reports and carries on, so the time scale is still set back to running below.
    ui_detail::Report("UIUtil.SetSkeletonAnimStartAndEnd no animation on track 0, tf path = {0}\n{1}",
                      GetPath(&skeleton->GetTransform()));
  }
  // Sets 1 rather than the scale found on entry. A caller that wants another speed must call
  // SetSkeletonAnimTimeScale after this method, not before it.
  skeleton->timeScale = 1;
}

void UIUtil::SetSkeletonAnimTimeScale(engine::Transform* tf, float timeScale, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSkeletonAnimTimeScale, tf, timeScale, path);
  // The scale is stored without limits; 0 holds the skeleton still, as SetSkeletonAnimStartAndEnd
  // does for a moment.
  if (auto* skeleton = GetComponent<engine::SkeletonAnimation>(tf, path)) skeleton->timeScale = timeScale;
}

void UIUtil::ResetSkeleton(engine::Transform* tf, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_ResetSkeleton, tf, path);
  if (auto* skeleton = GetComponent<engine::SkeletonAnimation>(tf, path)) skeleton->Initialize(true);
}

void UIUtil::PlayAnimation(engine::Transform* tf, const std::string& ation_name, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_PlayAnimation, tf, ation_name, path);
  // PlayAnimation and PlayAnimator look for the same PlayActionCom and differ only in which of its
  // methods gets the name.
  if (auto* player = GetComponent<PlayActionCom>(tf, path)) player->PlayAnimation(ation_name);
}

void UIUtil::PlayAnimator(engine::Transform* tf, const std::string& play_name, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_PlayAnimator, tf, play_name, path);
  if (auto* player = GetComponent<PlayActionCom>(tf, path)) player->PlayAnimator(play_name);
}

void UIUtil::LogError(const std::string& log) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_LogError, log);
  // The placeholders are numbered against the order of the output: the log text is argument 1 but
  // comes first, and the traceback is argument 0 on the line after it. The log text is passed as
  // an argument and not joined to the format, so braces inside it are not taken as placeholders.
  base::Log::Error("", "Error:{1}\n{0}", Util::GetTraceback(), log);
}
