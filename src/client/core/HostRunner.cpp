/*
 * Registers the latest HostRunner to wake as the shared instance.
 */
#include "client/core/HostRunner.h"

#include "engine/Fields.h"
#include "engine/Node.h"

KEEL_REGISTER_COMPONENT(HostRunner, "HostRunner")

void HostRunner::DescribeFields(engine::FieldList& fields) {
  fields.Add("InputDontDestroy", &HostRunner::InputDontDestroy);
}

void HostRunner::OnWake() {
  _instance = this;
  if (InputDontDestroy) GetNode().KeepAcrossSceneLoads();
}

void HostRunner::OnDestroy() {
  // A later instance may have taken over, and destroying an older one must not unregister it.
  if (_instance.Get() == this) _instance.Reset();
}
