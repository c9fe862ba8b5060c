/*
 * Opens both positions to scripts under the names DescribeFields also uses, so a rename has to
 * touch both.
 */
#include "client/ui/TransformTweenCom.h"
#include "engine/Component.h"
#include "script/Class.h"
#include "script/EngineValues.h"

void RegisterTransformTweenComBindings(script::Binder& binder) {
  script::Class<TransformTweenCom>(binder, "TransformTweenCom")
      .Base<engine::Component>()
      .Field("begin_pos", &TransformTweenCom::begin_pos)
      .Field("end_pos", &TransformTweenCom::end_pos);
}
