/*
 * Opens the fly-to-target effect to scripts under the name "SomeToFxCom": the template, target and
 * timing values, the two lists, and Play to start it. The three ease fields have no entry here, so
 * scripts cannot set them through this binding.
 */
#include "client/ui/SomeToFxCom.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterSomeToFxComBindings(script::Binder& binder) {
  script::Class<SomeToFxCom>(binder, "SomeToFxCom")
      .Base<engine::Component>()
      .Field("target", &SomeToFxCom::target)
      .Field("tmp", &SomeToFxCom::tmp)
      .Field("parent", &SomeToFxCom::parent)
      .Field("count", &SomeToFxCom::count)
      .Field("min", &SomeToFxCom::min)
      .Field("max", &SomeToFxCom::max)
      .Field("min_time1", &SomeToFxCom::min_time1)
      .Field("max_time1", &SomeToFxCom::max_time1)
      .Field("duration_time1", &SomeToFxCom::duration_time1)
      .Field("duration_time2", &SomeToFxCom::duration_time2)
      .Field("detal_time", &SomeToFxCom::detal_time)
      .Field("list", &SomeToFxCom::list)
      .Field("list_root", &SomeToFxCom::list_root)
      .Method("Play", &SomeToFxCom::Play);
}
