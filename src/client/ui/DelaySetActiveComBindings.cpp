/*
 * Lets scripts fill the delay list and read its size. Entries are read when the component is
 * enabled, so one added later waits for the next enable.
 */
#include <memory>

#include "client/ui/DelaySetActiveCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterDelaySetActiveComBindings(script::Binder& binder) {
  script::Class<DelaySetActiveCom>(binder, "DelaySetActiveCom")
      .Base<engine::Component>()
      .Method("Add",
              [](DelaySetActiveCom& com, std::shared_ptr<DelaySetActiveParam> entry) {
                // Stores a copy, so later edits to the script's object have no effect here; a null
                // entry is ignored.
                if (entry) com.list.push_back(*entry);
              })
      .Property("Count", [](const DelaySetActiveCom& com) { return static_cast<int>(com.list.size()); });
}
