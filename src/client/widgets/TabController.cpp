/*
 * Keeps a list of tabs and walks it to turn tabs off, hand out their positions or repaint them.
 * Each walk runs over a copy and skips empty references. SetTabFocus stores the positions that
 * ChooseByIndex later compares, so it has to run after the tabs are added.
 */
#include "client/widgets/TabController.h"

#include <algorithm>
#include <utility>

#include "client/widgets/Tab.h"
#include "script/HotfixRegistry.h"

namespace Wendle {

KEEL_REGISTER_COMPONENT(TabController, "Wendle.TabController")
KEEL_REGISTER_HOTFIX(TabController, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(TabController, Hotfix0_AddTab);
KEEL_REGISTER_HOTFIX(TabController, Hotfix0_RemoveTab);
KEEL_REGISTER_HOTFIX(TabController, Hotfix0_ChoiceTab);
KEEL_REGISTER_HOTFIX(TabController, Hotfix0_SetTabFocus);
KEEL_REGISTER_HOTFIX(TabController, Hotfix0_ChooseByIndex);

TabController::TabController() {
  KEEL_HOTFIX_CTOR(TabController, c_Hotfix0_ctor);
}

void TabController::AddTab(Tab* tab) {
  KEEL_HOTFIX(TabController, Hotfix0_AddTab, tab);
  if (!tab) return;
  const engine::Ref<Tab> ref(tab);
  // A tab that is already listed keeps its first place.
  if (std::find(tablist.begin(), tablist.end(), ref) == tablist.end()) tablist.push_back(ref);
}

void TabController::RemoveTab(Tab* tab) {
  KEEL_HOTFIX(TabController, Hotfix0_RemoveTab, tab);
  if (!tab) return;
  // Erasing moves later tabs up one place but leaves their Index alone: without the first of three
  // tabs, the others still hold 1 and 2.
  const auto found = std::find(tablist.begin(), tablist.end(), engine::Ref<Tab>(tab));
  if (found != tablist.end()) tablist.erase(found);
}

void TabController::ChoiceTab(int tabName) {
  KEEL_HOTFIX(TabController, Hotfix0_ChoiceTab, tabName);
  // A copy: handlers may add or remove tabs, or destroy them.
  const std::vector<engine::Ref<Tab>> listed = tablist;
  for (const auto& tab : listed) {
    // Tested at each step, because a handler run by an earlier tab may have destroyed this one.
    if (tab) tab->ChangeTab(tabName);
  }
}

void TabController::SetTabFocus(DelegateInt onTabClick) {
  KEEL_HOTFIX(TabController, Hotfix0_SetTabFocus, onTabClick);
  const std::vector<engine::Ref<Tab>> listed = tablist;
  for (std::size_t i = 0; i < listed.size(); ++i) {
    Tab* tab = listed[i].Get();
    if (!tab) continue;
    tab->Focus.Add(onTabClick);
    // An empty entry still uses up its position: if the second of three is gone, the others get 0
    // and 2.
    tab->Index = static_cast<int>(i);
    tab->SetTabController(this);
  }
}

void TabController::ChooseByIndex(int index) {
  KEEL_HOTFIX(TabController, Hotfix0_ChooseByIndex, index);
  const std::vector<engine::Ref<Tab>> listed = tablist;
  for (const auto& tab : listed) {
    // The stored Index is compared, not the place in the list: an index of 3 lights the tab whose
    // Index is 2.
    if (tab) tab->ChangeTypeOnlyUI(tab->Index + 1 == index);
  }
}

}  // namespace Wendle
