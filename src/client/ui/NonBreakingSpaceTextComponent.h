// Keeps the UI text on its node free of breakable spaces: whenever the text's vertices are rebuilt, every
// ordinary space becomes a no-break space, so a line never breaks at a space. UIUtil::SetTextContent adds
// it while the language is simplified Chinese and removes it for the others.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace script {
class Binder;
}

class NonBreakingSpaceTextComponent : public engine::Component {
  KEEL_COMPONENT(NonBreakingSpaceTextComponent, engine::Component)

 public:
  NonBreakingSpaceTextComponent();

  // The replacement step, run as the text's dirty-vertices callback.
  void fun();
  // Stops acting: clears `valid` and unhooks `fun` from the text. Callers remove the component afterwards.
  void UnregisterDirtyVerticesCallback();

  inline static const std::string no_breaking_space = "\u00A0";
  engine::Ref<engine::Text> text;
  bool valid = true;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(NonBreakingSpaceTextComponent*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnWake, void(NonBreakingSpaceTextComponent*));
  KEEL_HOTFIX_SLOT(Hotfix0_fun, void(NonBreakingSpaceTextComponent*));
  KEEL_HOTFIX_SLOT(Hotfix0_UnregisterDirtyVerticesCallback, void(NonBreakingSpaceTextComponent*));

 protected:
  void OnWake() override;

 private:
  int callbackId_ = 0;
};

void RegisterNonBreakingSpaceTextComponentBindings(script::Binder& binder);
