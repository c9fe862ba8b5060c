/*
 * Lets scripts listen for finished copies, inspect those made so far and ask for the reports
 * again. The load list and LoadNodes are not bound, so loading is started from C++.
 */
#include "client/ui/DelayInst.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterDelayInstBindings(script::Binder& binder) {
  script::Class<DelayInst>(binder, "DelayInst")
      .Base<engine::Component>()
      .Field("autoLoad", &DelayInst::autoLoad)
      .Field("_loadedInst", &DelayInst::_loadedInst)
      .Field("onLoadComplete", &DelayInst::onLoadComplete)
      .Field("_ctrlCom", &DelayInst::_ctrlCom)
      .Method("TryReload", &DelayInst::TryReload)
      .Method("LoadInst", &DelayInst::LoadInst)
      .Method("ReplaceParent", &DelayInst::ReplaceParent);
}
