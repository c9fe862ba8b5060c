/*
 * Opens the mode switch and both targets to scripts. Reading a target runs its getter, which may
 * add a canvas group.
 */
#include "client/ui/FadeInOutAnim.h"
#include "client/ui/InOutAnim.h"
#include "script/Class.h"

void RegisterFadeInOutAnimBindings(script::Binder& binder) {
  script::Class<FadeInOutAnim>(binder, "FadeInOutAnim")
      .Base<InOutAnim>()
      .Field("isGroup", &FadeInOutAnim::isGroup)
      .Property("TargetGraphic", &FadeInOutAnim::TargetGraphic)
      .Property("TargetCanvasGroup", &FadeInOutAnim::TargetCanvasGroup);
}
