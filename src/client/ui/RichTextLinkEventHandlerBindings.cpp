/*
 * Gives scripts the callback setter and the state of the last click. m_SelectedLinkIdx is -1
 * before the first click and after a miss; the hit test itself is not bound.
 */
#include "client/ui/RichTextLinkEventHandler.h"
#include "engine/Component.h"
#include "script/Class.h"

void RegisterRichTextLinkEventHandlerBindings(script::Binder& binder) {
  script::Class<RichTextLinkEventHandler>(binder, "RichTextLinkEventHandler")
      .Base<engine::Component>()
      .Field("m_SelectedLinkIdx", &RichTextLinkEventHandler::m_SelectedLinkIdx)
      .Field("m_TextComponent", &RichTextLinkEventHandler::m_TextComponent)
      .Field("m_Camera", &RichTextLinkEventHandler::m_Camera)
      .Field("m_LinkClickAction", &RichTextLinkEventHandler::m_LinkClickAction)
      .Method("SetLinkClickAction", &RichTextLinkEventHandler::SetLinkClickAction);
}
