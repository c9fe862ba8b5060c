/*
 * Gives the scripts the running count and the limit; valid comes with the BaseCom binding.
 */
#include "client/ui/AutoHide.h"
#include "client/ui/BaseCom.h"
#include "script/Class.h"

void RegisterAutoHideBindings(script::Binder& binder) {
  script::Class<AutoHide>(binder, "AutoHide")
      .Base<BaseCom>()
      .Field("time", &AutoHide::time)
      .Field("hide_time", &AutoHide::hide_time);
}
