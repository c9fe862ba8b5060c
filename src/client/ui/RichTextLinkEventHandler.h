// Clickable links in rich text: a click on the text tells the scripts the id of the link under the
// pointer, when the text's canvas draws through a camera.
#pragma once

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class RichTextLinkEventHandler : public engine::Component, public engine::IPointerClickHandler {
  KEEL_COMPONENT(RichTextLinkEventHandler, engine::Component)

 public:
  RichTextLinkEventHandler();

  void SetLinkClickAction(DelegateString action);
  void OnPointerClick(engine::PointerEventData& eventData) override;

  int m_SelectedLinkIdx = -1;
  engine::Ref<engine::RichTextLabel> m_TextComponent;
  engine::Ref<engine::Camera> m_Camera;
  DelegateString m_LinkClickAction;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RichTextLinkEventHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(RichTextLinkEventHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetLinkClickAction, void(RichTextLinkEventHandler*, DelegateString));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateSelectLinkIdx, void(RichTextLinkEventHandler*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnPointerClick, void(RichTextLinkEventHandler*, engine::PointerEventData*));

 protected:
  void OnWake() override;

 private:
  void UpdateSelectLinkIdx();
};

void RegisterRichTextLinkEventHandlerBindings(script::Binder& binder);
