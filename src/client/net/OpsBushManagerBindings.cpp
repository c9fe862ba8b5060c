/*
 * Lets the scripts fetch the operations hook through Get.
 */
#include "client/net/OpsBushManager.h"
#include "script/Class.h"

void RegisterOpsBushManagerBindings(script::Binder& binder) {
  script::Class<OpsBushManager>(binder, "OpsBushManager").StaticFunction("Get", &OpsBushManager::Get);
}
