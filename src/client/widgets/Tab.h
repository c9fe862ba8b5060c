// A button that stays on or off. It shows its state through optional visuals (label colour and size, an
// image shown or coloured, panels shown and hidden), with hover visuals of their own while it is off, and
// raises focus and blur events with its 0-based position. A single-choice tab belongs to the
// TabController of its parent, which keeps it exclusive; a multiple-choice tab toggles on its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/widgets/TabEvent.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

namespace Wendle {

class TabController;

class Tab : public engine::Component,
            public engine::IPointerEnterHandler,
            public engine::IPointerExitHandler {
  KEEL_COMPONENT(Tab, engine::Component)

 public:
  using NodeList = std::vector<engine::Ref<engine::Node>>;

  Tab();
  static void DescribeFields(engine::FieldList& fields);

  bool IsOn() const;
  // Raises the first-effect event of a real change, keeps the controller's tabs exclusive, then raises
  // Focus or Blur, also when the state did not change.
  void SetIsOn(bool value);
  // The same change and exclusivity without this tab's events.
  void SetIsOnWithOutEvent(bool value);
  TabController* GetTabController() const;
  // Also registers the tab with that controller.
  void SetTabController(TabController* value);
  // The label's text; without a label, logged, a text that tells the designer to add one.
  std::string GetText() const;

  void InitData();
  void ChangeType(bool value);
  // Only the visuals: no events and no exclusivity.
  void ChangeTypeOnlyUI(bool value);
  // Turns this tab off unless `tabHash` is its own.
  void ChangeTab(int tabHash);

  // Hover visuals, only while the tab is off.
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

  engine::Ref<engine::Text> tabTxt;
  std::string tabName;
  bool isOn = false;
  bool multipleChoice = false;
  bool isHoverImgActive = false;
  engine::Ref<engine::Node> hoverImg;
  bool isHoverImgColor = false;
  bool isHoverTxtColor = false;
  bool isHoverTxtSize = false;
  int hoverFontSize = 0;
  bool isOnImgActive = false;
  bool isOnTxtColor = false;
  bool isOnTxtSize = false;
  int onFontSize = 0;
  bool isOnImgColor = false;
  engine::Ref<TabController> tabController;
  engine::Ref<engine::Image> tabImg;
  engine::Ref<engine::Image> tabChangeColorImg;
  engine::Ref<engine::Image> hoverImage;
  engine::Color changeTxtColor = engine::Color::White();
  engine::Color hoverTxtColor = engine::Color::White();
  engine::Color imgColor = engine::Color::White();
  engine::Color hoverImageColor = engine::Color::White();
  NodeList showPanel;
  NodeList hidePanel;
  // The 0-based position in the controller's list.
  int Index = -1;
  engine::Ref<engine::Button> btnTab;
  engine::Color origTxtColor = engine::Color::White();
  engine::Color origImgColor = engine::Color::White();
  engine::Color origHoverImgColor = engine::Color::White();
  int origTxtSize = 0;
  TabEvent Focus;
  TabEvent FocusFirstEffect;
  TabEvent Blur;
  TabEvent BlurFirstEffect;
  bool isInit = false;
  // The tab's identity in its controller.
  int hash = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnDestroy, void(Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsOn, bool(const Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_IsOn, void(Tab*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_set_IsOnWithOutEvent, void(Tab*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_get_TabController, TabController*(const Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_TabController, void(Tab*, TabController*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_text, std::string(const Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_InitData, void(Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_ChangeType, void(Tab*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_ChangeTypeOnlyUI, void(Tab*, bool));
  KEEL_HOTFIX_SLOT(Hotfix0_ChangeTab, void(Tab*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerEnter, void(Tab*, engine::PointerEventData*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerExit, void(Tab*, engine::PointerEventData*));

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The off-state colours and size, taken once, before the first visual change.
  void CaptureOffState();
  void ShowHover(bool hovered);
  // "Focus of tab canvas/tabs/tab1", for the log of a failed handler.
  void Raise(const TabEvent& event, const char* name);

  bool offStateCaptured_ = false;
  engine::Button::ListenerId clickListener_ = 0;
};

}  // namespace Wendle

void RegisterTabBindings(script::Binder& binder);
