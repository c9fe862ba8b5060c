/*
 * Registers the component and its constructor's hotfix slot, and lists both positions under the
 * names by which the engine's field system knows them.
 */
#include "client/ui/TransformTweenCom.h"

#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(TransformTweenCom, "TransformTweenCom")
KEEL_REGISTER_HOTFIX(TransformTweenCom, c_Hotfix0_ctor);

TransformTweenCom::TransformTweenCom() {
  KEEL_HOTFIX_CTOR(TransformTweenCom, c_Hotfix0_ctor);
}

void TransformTweenCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("begin_pos", &TransformTweenCom::begin_pos);
  fields.Add("end_pos", &TransformTweenCom::end_pos);
}
