/*
 * Declares the tab controller to scripts as Wendle.TabController, with its list as a field and its
 * operations as methods; a list assigned through the field does not pass the duplicate check of
 * AddTab.
 */
#include "client/widgets/Tab.h"
#include "client/widgets/TabController.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterTabControllerBindings(script::Binder& binder) {
  using Wendle::TabController;
  script::Class<TabController>(binder, "Wendle.TabController")
      .Base<engine::Component>()
      .Field("tablist", &TabController::tablist)
      .Method("AddTab", &TabController::AddTab)
      .Method("RemoveTab", &TabController::RemoveTab)
      .Method("ChoiceTab", &TabController::ChoiceTab)
      .Method("SetTabFocus", &TabController::SetTabFocus)
      .Method("ChooseByIndex", &TabController::ChooseByIndex);
}
