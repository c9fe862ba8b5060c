/*
 * Gives the scripts MBParam, to fill its actions or put another param there.
 */
#include "client/ui/BaseCom.h"
#include "client/ui/BehaviourCom.h"
#include "script/Class.h"

void RegisterBehaviourComBindings(script::Binder& binder) {
  script::Class<BehaviourCom>(binder, "BehaviourCom")
      .Base<BaseCom>()
      .Field("MBParam", &BehaviourCom::MBParam);
}
