/*
 * Exposes HostRunner to scripts as a component class, with its instance as a static property and
 * one field.
 */
#include "client/core/HostRunner.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterHostRunnerBindings(script::Binder& binder) {
  script::Class<HostRunner>(binder, "HostRunner")
      .Base<engine::Component>()
      .StaticProperty("Instance", &HostRunner::Instance)
      .Field("InputDontDestroy", &HostRunner::InputDontDestroy);
}
