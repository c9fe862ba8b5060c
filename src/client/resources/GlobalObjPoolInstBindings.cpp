/*
 * Binds the marker to scripts as a component type, adding no methods.
 */
#include "client/resources/GlobalObjPoolInst.h"
#include "script/Class.h"

void RegisterGlobalObjPoolInstBindings(script::Binder& binder) {
  script::Class<GlobalObjPoolInst>(binder, "GlobalObjPoolInst").Base<engine::Component>();
}
