/*
 * Reveals a text on its node through a coroutine. PlayText stores the callback, empties the label
 * and starts Reveal, which waits, appends one unit and shows the result until none are left, then
 * calls back.
 */
#include "client/ui/RunLampText.h"

#include "base/Utf.h"
#include "engine/Node.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(RunLampText, "RunLampText")
KEEL_REGISTER_HOTFIX(RunLampText, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(RunLampText, Hotfix0_OnWake);
KEEL_REGISTER_HOTFIX(RunLampText, Hotfix0_PlayText);
KEEL_REGISTER_HOTFIX(RunLampText, Hotfix0_Stop);

RunLampText::RunLampText() {
  KEEL_HOTFIX_CTOR(RunLampText, c_Hotfix0_ctor);
}

void RunLampText::OnWake() {
  KEEL_HOTFIX(RunLampText, Hotfix0_OnWake);
  text = GetNode().GetComponent<engine::Text>();
}

void RunLampText::PlayText(const std::string& str_, float speed_, DelegateNull playEndCallback_) {
  KEEL_HOTFIX(RunLampText, Hotfix0_PlayText, str_, speed_, playEndCallback_);
  playEndCallback = std::move(playEndCallback_);
  str = str_;
  s.clear();
  Show();
  // Ends a reveal under way, so two never write the label in turn; its callback is not called.
  StopAllRoutines();
  speed = speed_;
  StartRoutine(Reveal(base::Utf8ToUtf16(str)));
}

void RunLampText::Stop() {
  KEEL_HOTFIX(RunLampText, Hotfix0_Stop);
  StopAllRoutines();
}

void RunLampText::Show() {
  if (text) text->SetText(s);
}

// Takes the units by value, because the coroutine outlives the call that starts it.
engine::Routine RunLampText::Reveal(std::u16string units) {
  std::u16string shown;
  for (std::size_t i = 0;; ++i) {
    if (i >= units.size()) {
      // An empty text gets here without a wait.
      if (const DelegateNull done = playEndCallback) done();
      co_return;
    }
    // A node switched off ends the reveal without the callback.
    if (!GetNode().ActiveSelf()) co_return;
    co_await engine::WaitSeconds(speed);
    shown.push_back(units[i]);
    s = base::Utf16ToUtf8(shown);
    Show();
  }
}
