/*
 * Finds the active start-up alert and clicks its confirm button, remembering messages by text.
 */
#include "HeadlessPlayer.h"

#include "client/boot/LaunchTipsAlert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

std::optional<std::string> HeadlessPlayer::Answer() {
  LaunchTipsAlert* alert = LaunchTipsAlert::Instance();
  if (alert == nullptr || !alert->root || !alert->root->ActiveInHierarchy()) return std::nullopt;
  const std::string message = alert->tipsText ? alert->tipsText->GetText() : std::string();
  // A missing button also makes the alert unanswerable. An alert without text counts as the empty
  // message, so it too is pressed once.
  if (answered_.contains(message) || !alert->confirmBtn) return message;
  answered_.insert(message);
  console_.Line("keel run: the start-up alert says \"" + message + "\"; pressing its confirm button");
  alert->confirmBtn->Click();
  return std::nullopt;
}

}  // namespace app
