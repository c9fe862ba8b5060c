/*
 * Exposes the animation base to scripts. The settings are plain fields, while the durations and
 * the rect go through their getters. The play methods are pure virtual here, so a script's call
 * runs the subclass's version.
 */
#include "client/ui/InOutAnim.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterInOutAnimBindings(script::Binder& binder) {
  script::Class<InOutAnim>(binder, "InOutAnim")
      .Base<engine::Component>()
      .Field("autoPlay", &InOutAnim::autoPlay)
      .Field("duration", &InOutAnim::duration)
      .Field("enter", &InOutAnim::enter)
      .Field("exit", &InOutAnim::exit)
      .Property("EnterDuration", &InOutAnim::EnterDuration)
      .Property("ExitDuration", &InOutAnim::ExitDuration)
      .Property("rectTransform", &InOutAnim::rectTransform)
      .Method("PlayEnterAnim", &InOutAnim::PlayEnterAnim)
      .Method("PlayExitAnim", &InOutAnim::PlayExitAnim);
}
