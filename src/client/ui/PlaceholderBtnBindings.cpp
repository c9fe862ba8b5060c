/*
 * Registers PlaceholderBtn with scripts as a component without members of its own.
 */
#include "client/ui/PlaceholderBtn.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterPlaceholderBtnBindings(script::Binder& binder) {
  script::Class<PlaceholderBtn>(binder, "PlaceholderBtn").Base<engine::Component>();
}
