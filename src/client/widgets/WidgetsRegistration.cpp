/*
 * Gathers the tab and tab controller registrations into two calls, one for script bindings, one
 * for component types.
 */
#include "client/widgets/WidgetsRegistration.h"

#include "client/widgets/Tab.h"
#include "client/widgets/TabController.h"
#include "script/Binder.h"

void RegisterWidgetsBindings(script::Binder& binder) {
  RegisterTabBindings(binder);
  RegisterTabControllerBindings(binder);
}

void RegisterWidgetsTypes() {
  Wendle::Tab::StaticType();
  Wendle::TabController::StaticType();
}
