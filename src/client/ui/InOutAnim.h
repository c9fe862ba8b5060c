// Base of the enter and exit animations: each time the component is enabled it plays its enter
// animation; an AnimScheduler above plays all of them at once and reports the longest.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class InOutAnim : public engine::Component {
  KEEL_COMPONENT(InOutAnim, engine::Component)

 public:
  InOutAnim();
  static void DescribeFields(engine::FieldList& fields);

  // Seconds of each animation: duration when wanted, else 0.
  virtual float EnterDuration();
  virtual float ExitDuration();
  virtual void PlayEnterAnim() = 0;
  virtual void PlayExitAnim() = 0;

  // The node's rect, looked up on first use and kept; null on a plain node.
  engine::RectTransform* rectTransform();

  bool autoPlay = false;
  float duration = 0.3f;
  bool enter = true;
  bool exit = true;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(InOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_EnterDuration, float(InOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_ExitDuration, float(InOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_rectTransform, engine::RectTransform*(InOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnEnable, void(InOutAnim*));

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

void RegisterInOutAnimBindings(script::Binder& binder);
