#include <memory>

#include "client/ui/BaseCom.h"
#include "client/ui/MoveComList.h"
#include "script/Class.h"

void RegisterMoveComListBindings(script::Binder& binder) {
  script::Class<MoveComList>(binder, "MoveComList")
      .Base<BaseCom>()
      // Scripts add parts one by one; the list is configured with the template.
      .Method("Add", [](MoveComList& com,
                        std::shared_ptr<MoveTargetParam> part) { com.list.push_back(std::move(part)); })
      .Property("Count", [](const MoveComList& com) { return static_cast<int>(com.list.size()); });
}
