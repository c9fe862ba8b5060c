// The logo splash of the first scene: with the logo switch on, the logo fades in over 0.3 s and stays at
// least 0.7 s more (`isShowing` meanwhile); the boot fades it out once the background is ready. The second
// picture (`flash`) is switched off and never shown. No hot-fix slots (it runs before the Lua state).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
class FieldList;
}

class UISplash : public engine::Component {
  KEEL_COMPONENT(UISplash, engine::Component)

 public:
  static void DescribeFields(engine::FieldList& fields);

  // Fades the logo out and hides the splash, when the splash node is active in the hierarchy.
  void PlayHideAnim();
  // Calls the operations hook's after-splash event and switches the splash node off.
  void Hide();

  engine::Ref<engine::CanvasGroup> logo;
  engine::Ref<engine::Image> flash;
  bool isShowing = false;

 protected:
  void OnStart() override;

 private:
  engine::Routine IE_Show();
  engine::Routine IE_Hide();
};
