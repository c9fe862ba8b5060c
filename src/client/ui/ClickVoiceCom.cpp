/*
 * Provides a click handler with an empty body apart from its hot-fix slot, plus two settings
 * loaded with the component. Without a fix in that slot a click has no effect here.
 */
#include "client/ui/ClickVoiceCom.h"

#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ClickVoiceCom, "ClickVoiceCom")
KEEL_REGISTER_HOTFIX(ClickVoiceCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ClickVoiceCom, Hotfix0_OnPointerClick);

ClickVoiceCom::ClickVoiceCom() {
  KEEL_HOTFIX_CTOR(ClickVoiceCom, c_Hotfix0_ctor);
}

void ClickVoiceCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("evenid", &ClickVoiceCom::evenid);
  fields.Add("bloop", &ClickVoiceCom::bloop);
}

void ClickVoiceCom::OnPointerClick(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(ClickVoiceCom, Hotfix0_OnPointerClick, &eventData);
}
