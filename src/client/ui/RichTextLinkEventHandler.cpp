/*
 * Turns a click on a rich text label into a callback with the id of the link under the pointer.
 * Waking stores the label and the camera of the canvas above it; each click then repeats the hit
 * test, keeps the link's index in m_SelectedLinkIdx and looks up the id.
 */
#include "client/ui/RichTextLinkEventHandler.h"

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RichTextLinkEventHandler, "RichTextLinkEventHandler")
KEEL_REGISTER_HOTFIX(RichTextLinkEventHandler, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RichTextLinkEventHandler, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(RichTextLinkEventHandler, Hotfix0_SetLinkClickAction);
KEEL_REGISTER_HOTFIX(RichTextLinkEventHandler, Hotfix0_UpdateSelectLinkIdx);
KEEL_REGISTER_HOTFIX(RichTextLinkEventHandler, Hotfix0_OnPointerClick);

RichTextLinkEventHandler::RichTextLinkEventHandler() {
  KEEL_HOTFIX_CTOR(RichTextLinkEventHandler, c_Hotfix0_ctor);
}

void RichTextLinkEventHandler::OnWake() {
  KEEL_HOTFIX(RichTextLinkEventHandler, Hotfix0_OnWake);
  m_TextComponent = GetNode().GetComponent<engine::RichTextLabel>();
  if (!m_TextComponent) return;
  // The hit test needs this camera; while m_Camera is empty, no click finds a link.
  if (auto* canvas = GetNode().GetComponentInParent<engine::Canvas>()) m_Camera = canvas->WorldCamera();
}

void RichTextLinkEventHandler::SetLinkClickAction(DelegateString action) {
  KEEL_HOTFIX(RichTextLinkEventHandler, Hotfix0_SetLinkClickAction, action);
  m_LinkClickAction = std::move(action);
}

void RichTextLinkEventHandler::UpdateSelectLinkIdx() {
  KEEL_HOTFIX(RichTextLinkEventHandler, Hotfix0_UpdateSelectLinkIdx);
  // Cleared before the early returns, so a miss does not leave the link of an earlier click
  // selected.
  m_SelectedLinkIdx = -1;
  if (!m_Camera || !m_TextComponent) return;
  const engine::Vector2 pointer = engine::EventSystem::Of(GetWorld()).PointerPosition();
  if (!engine::RectTransformUtility::RectangleContainsScreenPoint(m_TextComponent->GetRectTransform(),
                                                                  pointer, m_Camera.Get()))
    return;
  const int link = m_TextComponent->FindIntersectingLink(pointer, m_Camera.Get());
  if (link != -1) m_SelectedLinkIdx = link;
}

void RichTextLinkEventHandler::OnPointerClick(engine::PointerEventData& eventData) {
  KEEL_HOTFIX(RichTextLinkEventHandler, Hotfix0_OnPointerClick, &eventData);
  UpdateSelectLinkIdx();
  // The local copy stays intact while it runs, even if the callback calls SetLinkClickAction and
  // replaces the member.
  const DelegateString action = m_LinkClickAction;
  if (m_SelectedLinkIdx == -1 || !action || !m_TextComponent) return;
  const std::vector<engine::RichTextLabel::LinkInfo> links = m_TextComponent->Links();
  // The index and the list come from separate calls, hence the bounds test: with 2 links, 0 and 1
  // pass.
  if (static_cast<std::size_t>(m_SelectedLinkIdx) < links.size())
    action(links[static_cast<std::size_t>(m_SelectedLinkIdx)].id);
}
