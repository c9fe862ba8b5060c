// Hands out the one operations hook, made on first use.
#pragma once

#include <memory>

#include "client/net/OpsBush.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class OpsBushManager {
 public:
  static std::shared_ptr<OpsBush> Get();

  KEEL_HOTFIX_SLOT(Hotfix0_Get, std::shared_ptr<OpsBush>());

 private:
  inline static std::shared_ptr<OpsBush> ret;
};

void RegisterOpsBushManagerBindings(script::Binder& binder);
