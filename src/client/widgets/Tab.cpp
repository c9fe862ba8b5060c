/*
 * Drives a selectable tab: it shows the off, hover and on looks, switches linked panels and raises
 * focus events. A click or a caller enters through SetIsOn, which initialises on demand, then
 * ChangeType updates the look and, for an exclusive tab, tells the shared controller which hash
 * was chosen. The controller's way back is ChangeTab, which switches a tab off unless the hash is
 * its own. Off-state colours and sizes are captured once, before the first repaint, and later
 * restored from there.
 */
#include "client/widgets/Tab.h"

#include "base/Log.h"
#include "client/ui/ExpandTransform.h"
#include "client/widgets/TabController.h"
#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

namespace Wendle {

KEEL_REGISTER_COMPONENT(Tab, "Wendle.Tab")
KEEL_REGISTER_HOTFIX(Tab, c_Hotfix0_ctor);
// Each name registered here is repeated by the hook line that opens the matching method, so the
// two must be changed together.
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_OnDestroy);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_get_IsOn);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_set_IsOn);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_set_IsOnWithOutEvent);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_get_TabController);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_set_TabController);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_get_text);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_InitData);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_ChangeType);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_ChangeTypeOnlyUI);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_ChangeTab);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_OnPointerEnter);
KEEL_REGISTER_HOTFIX(Tab, Hotfix0_OnPointerExit);

namespace {

constexpr char kNoLabel[] = "大佬您按钮下可没有text哦，赶快加一个吧/(ㄒoㄒ)/~~";

void Show(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

void Paint(engine::Graphic* graphic, const engine::Color& color) {
  if (graphic) graphic->SetColor(color);
}

void Resize(engine::Text* text, int size) {
  if (text) text->SetFontSize(size);
}

}  // namespace

Tab::Tab() {
  KEEL_HOTFIX_CTOR(Tab, c_Hotfix0_ctor);
}

// Lists the configurable fields by name. Runtime state such as isInit, hash and the captured off
// look is left out, as InitData and CaptureOffState fill it in.
void Tab::DescribeFields(engine::FieldList& fields) {
  fields.Add("tabTxt", &Tab::tabTxt);
  fields.Add("tabName", &Tab::tabName);
  fields.Add("isOn", &Tab::isOn);
  fields.Add("multipleChoice", &Tab::multipleChoice);
  fields.Add("isHoverImgActive", &Tab::isHoverImgActive);
  fields.Add("hoverImg", &Tab::hoverImg);
  fields.Add("isHoverImgColor", &Tab::isHoverImgColor);
  fields.Add("isHoverTxtColor", &Tab::isHoverTxtColor);
  fields.Add("isHoverTxtSize", &Tab::isHoverTxtSize);
  fields.Add("hoverFontSize", &Tab::hoverFontSize);
  fields.Add("isOnImgActive", &Tab::isOnImgActive);
  fields.Add("isOnTxtColor", &Tab::isOnTxtColor);
  fields.Add("isOnTxtSize", &Tab::isOnTxtSize);
  fields.Add("onFontSize", &Tab::onFontSize);
  fields.Add("isOnImgColor", &Tab::isOnImgColor);
  fields.Add("tabController", &Tab::tabController);
  fields.Add("tabImg", &Tab::tabImg);
  fields.Add("tabChangeColorImg", &Tab::tabChangeColorImg);
  fields.Add("hoverImage", &Tab::hoverImage);
  fields.Add("changeTxtColor", &Tab::changeTxtColor);
  fields.Add("hoverTxtColor", &Tab::hoverTxtColor);
  fields.Add("imgColor", &Tab::imgColor);
  fields.Add("hoverImageColor", &Tab::hoverImageColor);
  fields.Add("showPanel", &Tab::showPanel);
  fields.Add("hidePanel", &Tab::hidePanel);
}

void Tab::OnStart() {
  KEEL_HOTFIX(Tab, Hotfix0_OnStart);
  // SetIsOn or SetIsOnWithOutEvent may have come first and initialised the tab already.
  if (!isInit) InitData();
}

void Tab::OnDestroy() {
  KEEL_HOTFIX(Tab, Hotfix0_OnDestroy);
  if (tabController) tabController->RemoveTab(this);
}

bool Tab::IsOn() const {
  KEEL_HOTFIX(Tab, Hotfix0_get_IsOn);
  return isOn;
}

void Tab::SetIsOn(bool value) {
  KEEL_HOTFIX(Tab, Hotfix0_set_IsOn, value);
  // The first effects are raised before anything changes, and only on a real change. Calling
  // SetIsOn(true) on a tab that is already on therefore raises Focus alone.
  if (value != isOn)
    Raise(value ? FocusFirstEffect : BlurFirstEffect, value ? "FocusFirstEffect" : "BlurFirstEffect");
  // ChangeType needs the hash and the controller that this sets up.
  if (!isInit) InitData();
  ChangeType(value);
  Raise(isOn ? Focus : Blur, isOn ? "Focus" : "Blur");
}

// Skips this tab's four events, but an exclusive tab that is switched on still reports to its
// controller.
void Tab::SetIsOnWithOutEvent(bool value) {
  KEEL_HOTFIX(Tab, Hotfix0_set_IsOnWithOutEvent, value);
  if (!isInit) InitData();
  ChangeType(value);
}

TabController* Tab::GetTabController() const {
  KEEL_HOTFIX(Tab, Hotfix0_get_TabController);
  return tabController.Get();
}

void Tab::SetTabController(TabController* value) {
  KEEL_HOTFIX(Tab, Hotfix0_set_TabController, value);
  tabController = value;
  if (value) value->AddTab(this);
}

std::string Tab::GetText() const {
  KEEL_HOTFIX(Tab, Hotfix0_get_text);
  if (tabTxt) return tabTxt->GetText();
  base::Log::Error("", kNoLabel);
  // Callers get the same notice that was logged, so a missing label shows up as visible text, not
  // as an empty string.
  return kNoLabel;
}

void Tab::InitData() {
  KEEL_HOTFIX(Tab, Hotfix0_InitData);
  // Set before the rest, so a SetIsOn that arrives while this runs does not start a second
  // initialisation.
  isInit = true;
  btnTab = GetNode().GetComponent<engine::Button>();
  // Identifies this tab towards the controller; ChangeTab compares against it.
  hash = static_cast<int>(InstanceId());
  if (btnTab) {
    // A second initialisation rewires the click instead of adding a second toggle.
    btnTab->RemoveClickListener(clickListener_);
    const engine::Ref<Tab> self(this);
    clickListener_ = btnTab->AddClickListener([self] {
      // A multiple-choice tab toggles. An exclusive one can only be clicked on, so clicking the
      // selected tab again keeps it selected; it goes off when another is chosen.
      if (self) self->SetIsOn(self->multipleChoice ? !self->isOn : true);
    });
  } else {
    base::Log::Error("Tab", "InitData: there is no button on {0}", ExpandTransform::GetPath(&GetTransform()));
  }
  CaptureOffState();
  // Multiple-choice tabs do not exclude one another, so they need no controller.
  if (multipleChoice) return;
  // An assigned controller is kept. Otherwise the parent's is used, or created there, so that
  // siblings without one of their own end up sharing it.
  if (!tabController) {
    engine::Node* parent = GetNode().Parent();
    if (!parent) {
      base::Log::Error("Tab", "InitData: {0} has no parent to hold its controller",
                       ExpandTransform::GetPath(&GetTransform()));
      return;
    }
    tabController = parent->GetComponent<TabController>();
    if (!tabController) tabController = parent->AddComponent<TabController>();
  }
  tabController->AddTab(this);
}

void Tab::CaptureOffState() {
  // Captured a single time: a later reading could take the hover or on look for the original. Only
  // values whose effect is enabled are read, and a missing target is logged once for the same
  // reason.
  if (offStateCaptured_) return;
  offStateCaptured_ = true;
  if (isHoverTxtColor || isOnTxtColor) {
    if (tabTxt) {
      origTxtColor = tabTxt->GetColor();
    } else {
      base::Log::Error("", "tabTxt is null");
    }
  }
  if (isHoverTxtSize || isOnTxtSize) {
    if (tabTxt) {
      origTxtSize = tabTxt->FontSize();
    } else {
      base::Log::Error("", "tabTxt is null");
    }
  }
  if (isOnImgColor) {
    if (tabChangeColorImg) {
      origImgColor = tabChangeColorImg->GetColor();
    } else {
      base::Log::Error("", "tabChangeColorImg is null");
    }
  }
  if (isHoverImgColor) {
    if (hoverImage) {
      origHoverImgColor = hoverImage->GetColor();
    } else {
      base::Log::Error("", "hoverImage is null");
    }
  }
}

void Tab::ChangeType(bool value) {
  KEEL_HOTFIX(Tab, Hotfix0_ChangeType, value);
  ChangeTypeOnlyUI(value);
  // Switching off ends here, so a tab turned off through ChangeTab does not call the controller
  // back.
  if (!value || multipleChoice) return;
  if (tabController) {
    tabController->ChoiceTab(hash);
  } else {
    base::Log::Error("Tab", "ChangeType: {0} has no controller to keep it exclusive",
                     ExpandTransform::GetPath(&GetTransform()));
  }
}

void Tab::ChangeTypeOnlyUI(bool value) {
  KEEL_HOTFIX(Tab, Hotfix0_ChangeTypeOnlyUI, value);
  if (value == isOn) return;
  // Must precede the assignments below, which overwrite the values it reads.
  CaptureOffState();
  isOn = value;
  // Hover is cleared first because both looks write to the same label. With sizes 20 off, 24 hover
  // and 28 on, this sets 20 and the resize below then sets 28; in the other order the tab would
  // stay at 20.
  ShowHover(false);
  if (isOnTxtColor) Paint(tabTxt.Get(), value ? changeTxtColor : origTxtColor);
  if (isOnImgActive && tabImg) Show(&tabImg->GetNode(), value);
  if (isOnImgColor) Paint(tabChangeColorImg.Get(), value ? imgColor : origImgColor);
  if (isOnTxtSize) Resize(tabTxt.Get(), value ? onFontSize : origTxtSize);
  for (const auto& panel : showPanel) Show(panel.Get(), value);
  // These panels are the opposite set: hidden while the tab is on, shown while it is off.
  for (const auto& panel : hidePanel) Show(panel.Get(), !value);
}

void Tab::ChangeTab(int tabHash) {
  KEEL_HOTFIX(Tab, Hotfix0_ChangeTab, tabHash);
  // Goes through SetIsOn, so a tab that was already off still raises Blur, though not
  // BlurFirstEffect.
  if (tabHash != hash) SetIsOn(false);
}

void Tab::OnPointerEnter(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(Tab, Hotfix0_OnPointerEnter, &eventData);
  // The on look takes precedence, so hovering over a selected tab changes nothing.
  if (!isOn) ShowHover(true);
}

void Tab::OnPointerExit(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(Tab, Hotfix0_OnPointerExit, &eventData);
  if (!isOn) ShowHover(false);
}

void Tab::ShowHover(bool hovered) {
  // Guards the originals if the pointer arrives before InitData has run.
  CaptureOffState();
  if (isHoverImgActive) Show(hoverImg.Get(), hovered);
  if (isHoverTxtColor) Paint(tabTxt.Get(), hovered ? hoverTxtColor : origTxtColor);
  if (isHoverImgColor) Paint(hoverImage.Get(), hovered ? hoverImageColor : origHoverImgColor);
  if (isHoverTxtSize) Resize(tabTxt.Get(), hovered ? hoverFontSize : origTxtSize);
}

// The description is passed as a callable, so the path text is built only if Invoke asks for it.
void Tab::Raise(const TabEvent& event, const char* name) {
  event.Invoke(Index,
               [&] { return std::string(name) + " of tab " + ExpandTransform::GetPath(&GetTransform()); });
}

}  // namespace Wendle
