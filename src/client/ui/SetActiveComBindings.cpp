/*
 * Registers SetActiveCom for scripts, which append shared parts through Add and read the list's
 * size through Count, a property without a setter.
 */
#include <memory>

#include "client/ui/BaseCom.h"
#include "client/ui/SetActiveCom.h"
#include "script/Class.h"

void RegisterSetActiveComBindings(script::Binder& binder) {
  script::Class<SetActiveCom>(binder, "SetActiveCom")
      .Base<BaseCom>()
      .Method("Add", [](SetActiveCom& com,
                        std::shared_ptr<SetActiveComParam> part) { com.list.push_back(std::move(part)); })
      .Property("Count", [](const SetActiveCom& com) { return static_cast<int>(com.list.size()); });
}
