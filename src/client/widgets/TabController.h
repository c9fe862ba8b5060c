// Keeps the single-choice tabs below one node exclusive: turning one on turns the others off. Tabs are
// listed in the order they were added, which gives them their 0-based positions.
#pragma once

#include <vector>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

namespace Wendle {

class Tab;

class TabController : public engine::Component {
  KEEL_COMPONENT(TabController, engine::Component)

 public:
  TabController();

  // Appends the tab when it is not listed yet.
  void AddTab(Tab* tab);
  void RemoveTab(Tab* tab);
  // Every listed tab but the one of `tabName` (a tab's hash) turns off.
  void ChoiceTab(int tabName);
  // Each listed tab, in order, gets `onTabClick` as a Focus handler (once more on every call), its
  // position as Index and this controller.
  void SetTabFocus(DelegateInt onTabClick);
  // Shows the tab at the 1-based `index` on and every other tab off, visuals only: no events and no
  // exclusivity. 0 shows every tab off.
  void ChooseByIndex(int index);

  std::vector<engine::Ref<Tab>> tablist;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(TabController*));
  KEEL_HOTFIX_SLOT(Hotfix0_AddTab, void(TabController*, Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_RemoveTab, void(TabController*, Tab*));
  KEEL_HOTFIX_SLOT(Hotfix0_ChoiceTab, void(TabController*, int));
  KEEL_HOTFIX_SLOT(Hotfix0_SetTabFocus, void(TabController*, DelegateInt));
  KEEL_HOTFIX_SLOT(Hotfix0_ChooseByIndex, void(TabController*, int));
};

}  // namespace Wendle

void RegisterTabControllerBindings(script::Binder& binder);
