// A typewriter reveal of a text on its node: one UTF-16 unit more every `speed` seconds of game time,
// then the end callback.
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class RunLampText : public engine::Component {
  KEEL_COMPONENT(RunLampText, engine::Component)

 public:
  RunLampText();

  // Restarts the reveal of str from an empty text.
  void PlayText(const std::string& str, float speed, DelegateNull playEndCallback);
  // Stops the reveal where it is, without the callback.
  void Stop();

  engine::Ref<engine::Text> text;
  std::string str;
  std::string s;
  float speed = 0;
  DelegateNull playEndCallback;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(RunLampText*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(RunLampText*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayText, void(RunLampText*, const std::string&, float, DelegateNull));
  KEEL_HOTFIX_SLOT(Hotfix0_Stop, void(RunLampText*));

 protected:
  void OnWake() override;

 private:
  engine::Routine Reveal(std::u16string units);
  void Show();
};

void RegisterRunLampTextBindings(script::Binder& binder);
