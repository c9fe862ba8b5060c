/*
 * Connects script callbacks to UI components found by a path below a transform. Every method first
 * passes its arguments to its hook, then fetches the component and does nothing more when none
 * comes back. Some callbacks are stored in a field of the component, where a new one replaces the
 * old; others become listeners on an engine event, and there it depends on the method whether
 * earlier listeners are cleared first. The BaseCom setters come in pairs: the short form passes
 * BaseCom's own type to the form that takes a type, so a short call goes through both hooks.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/ButtonDispose.h"
#include "client/ui/ButtonGroupCom.h"
#include "client/ui/CloneCom.h"
#include "client/ui/UIUtil.h"
#include "client/widgets/TabController.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetComNullCallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetComICallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetComITCallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetNullCallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetICallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetITCallBack);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetOnClickBTN);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetToggleCallback);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetScrollRectOnValueChangeListener);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_AddScrollRectOnValueChangeListener);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSliderOnChanger);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetButtonGroup);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetTabOnClick);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_CloneComSetFun);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_CloneComSetFunId);
KEEL_REGISTER_HOTFIX(UIUtil, Hotfix0_SetSkeletonEven);

namespace {

// Gives null both when the fetch finds nothing and when the component of that type is no BaseCom,
// so callers need one test only. The last argument, false, keeps the fetch from adding a missing
// component.
BaseCom* FetchBaseCom(engine::Transform* transform, const std::string& path,
                      const engine::ComponentType& type) {
  return dynamic_cast<BaseCom*>(UIUtil::GetComponentOfType(transform, type, path, false));
}

// Splits the scroll position into two plain floats for the callback. An empty callback still takes
// a listener slot but does nothing when the event fires.
void ListenToScroll(engine::ScrollRect& scroll, DelegateFloat2 callback) {
  scroll.OnValueChanged().AddListener([callback = std::move(callback)](engine::Vector2 position) {
    if (callback) callback(position.x, position.y);
  });
}

}  // namespace

void UIUtil::SetComNullCallBack(engine::Transform* transform, DelegateNull callback, const std::string& path,
                                const engine::ComponentType& type) {
  // The hook gets the callback itself, so it has to come before the std::move below; after the
  // move the callback could be empty.
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetComNullCallBack, transform, callback, path, type.fullName);
  if (BaseCom* com = FetchBaseCom(transform, path, type)) com->NullBack = std::move(callback);
}

void UIUtil::SetComICallBack(engine::Transform* transform, int id, DelegateInt callback,
                             const std::string& path, const engine::ComponentType& type) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetComICallBack, transform, id, callback, path, type.fullName);
  BaseCom* com = FetchBaseCom(transform, path, type);
  if (!com) return;
  com->IBack = std::move(callback);
  // The component has one id, shared by IBack and ITBack. After SetICallBack with id 3 and
  // SetITCallBack with id 7 on the same component, both callbacks are set but id is 7.
  com->id = id;
}

void UIUtil::SetComITCallBack(engine::Transform* transform, int id, DelegateIntTransform callback,
                              const std::string& path, const engine::ComponentType& type) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetComITCallBack, transform, id, callback, path, type.fullName);
  BaseCom* com = FetchBaseCom(transform, path, type);
  if (!com) return;
  // Leaves IBack in place, so a component can hold both kinds of callback at once.
  com->ITBack = std::move(callback);
  com->id = id;
}

void UIUtil::SetNullCallBack(engine::Transform* transform, DelegateNull callback, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetNullCallBack, transform, callback, path);
  SetComNullCallBack(transform, std::move(callback), path, BaseCom::StaticType());
}

void UIUtil::SetICallBack(engine::Transform* transform, int id, DelegateInt callback,
                          const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetICallBack, transform, id, callback, path);
  SetComICallBack(transform, id, std::move(callback), path, BaseCom::StaticType());
}

void UIUtil::SetITCallBack(engine::Transform* transform, int id, DelegateIntTransform callback,
                           const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetITCallBack, transform, id, callback, path);
  SetComITCallBack(transform, id, std::move(callback), path, BaseCom::StaticType());
}

void UIUtil::SetOnClickBTN(engine::Transform* tf, DelegateTransform action, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetOnClickBTN, tf, action, path);
  auto* button = GetComponent<engine::Button>(tf, path);
  if (!button) return;
  // The disposer drops the listeners with the button, and with them the script function they hold.
  GetComponent<ButtonDispose>(tf, path, true);
  // Clearing before adding keeps repeated calls from stacking script handlers on one button.
  button->RemoveAllClickListeners();
  // The listener tests self at click time, before it takes the transform that is handed to the
  // action.
  engine::Ref<engine::Button> self(button);
  button->AddClickListener([self, action = std::move(action)] {
    if (action && self) action(&self->GetTransform());
  });
}

void UIUtil::SetToggleCallback(engine::Transform* transform, DelegateBool action, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetToggleCallback, transform, action, path);
  auto* toggle = GetComponent<engine::Toggle>(transform, path);
  if (!toggle) return;
  toggle->OnValueChanged().RemoveAllListeners();
  toggle->OnValueChanged().AddListener([action = std::move(action)](bool isOn) {
    if (action) action(isOn);
  });
}

// An empty callback works as a reset: the old listeners go, and the new one that ListenToScroll
// adds does nothing.
void UIUtil::SetScrollRectOnValueChangeListener(engine::Transform* tf, DelegateFloat2 callback,
                                                const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetScrollRectOnValueChangeListener, tf, callback, path);
  auto* scroll = GetComponent<engine::ScrollRect>(tf, path);
  if (!scroll) return;
  scroll->OnValueChanged().RemoveAllListeners();
  ListenToScroll(*scroll, std::move(callback));
}

// Keeps the listeners already there, so adding the same callback twice makes it run twice per
// change.
void UIUtil::AddScrollRectOnValueChangeListener(engine::Transform* tf, DelegateFloat2 callback,
                                                const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_AddScrollRectOnValueChangeListener, tf, callback, path);
  if (auto* scroll = GetComponent<engine::ScrollRect>(tf, path)) ListenToScroll(*scroll, std::move(callback));
}

// Adds to the slider's listeners without removing earlier ones, unlike SetToggleCallback, so a
// second call leaves the first action in place.
void UIUtil::SetSliderOnChanger(engine::Transform* tf, DelegateFloat action, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSliderOnChanger, tf, action, path);
  if (auto* slider = GetComponent<engine::Slider>(tf, path))
    slider->OnValueChanged().AddListener(std::move(action));
}

void UIUtil::SetButtonGroup(engine::Transform* tf, DelegateInt action, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetButtonGroup, tf, action, path);
  if (auto* group = GetComponent<ButtonGroupCom>(tf, path)) group->onchoose = std::move(action);
}

void UIUtil::SetTabOnClick(engine::Transform* tf, DelegateInt action, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetTabOnClick, tf, action, path);
  if (auto* controller = GetComponent<Wendle::TabController>(tf, path))
    controller->SetTabFocus(std::move(action));
}

void UIUtil::CloneComSetFun(engine::Transform* tf, DelegateIntTransform fun, const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_CloneComSetFun, tf, fun, path);
  if (auto* clone = GetComponent<CloneCom>(tf, path)) clone->fun = std::move(fun);
}

void UIUtil::CloneComSetFunId(engine::Transform* tf, int id, DelegateIntIntTransform funid,
                              const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_CloneComSetFunId, tf, id, funid, path);
  auto* clone = GetComponent<CloneCom>(tf, path);
  if (!clone) return;
  // funid and id are set together; fun, which CloneComSetFun fills, is not touched.
  clone->funid = std::move(funid);
  clone->id = id;
}

void UIUtil::SetSkeletonEven(engine::Transform* tf, DelegateNull complete, DelegateString evnt,
                             const std::string& path) {
  KEEL_HOTFIX_STATIC(UIUtil, Hotfix0_SetSkeletonEven, tf, complete, evnt, path);
  auto* skeleton = GetComponent<engine::SkeletonAnimation>(tf, path);
  // A skeleton without an animation state has nowhere to attach handlers, so both callbacks are
  // dropped.
  if (!skeleton || !skeleton->State()) return;
  // Each callback is attached only when it is set, so a caller may pass just one. Nothing is
  // removed first: two calls attach two handlers.
  if (complete) skeleton->State()->AddComplete([complete](engine::TrackEntry&) { complete(); });
  if (evnt) {
    skeleton->State()->AddEvent(
        [evnt](engine::TrackEntry&, const engine::SkeletonEvent& event) { evnt(event.name); });
  }
}
