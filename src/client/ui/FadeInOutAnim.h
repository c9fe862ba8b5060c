// Fades its node in when enabled and out when asked, through its canvas group (isGroup) or its graphic.
#pragma once

#include "client/ui/InOutAnim.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

class FadeInOutAnim : public InOutAnim {
  KEEL_COMPONENT(FadeInOutAnim, InOutAnim)

 public:
  FadeInOutAnim();
  static void DescribeFields(engine::FieldList& fields);

  void PlayEnterAnim() override;
  void PlayExitAnim() override;
  // The node's graphic and canvas group, looked up on first use and kept. With isGroup on, a node
  // without a group gets one (and a warning).
  engine::Graphic* TargetGraphic();
  engine::CanvasGroup* TargetCanvasGroup();

  bool isGroup = true;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(FadeInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayEnterAnim, void(FadeInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayExitAnim, void(FadeInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_TargetGraphic, engine::Graphic*(FadeInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_TargetCanvasGroup, engine::CanvasGroup*(FadeInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_Fade, void(FadeInOutAnim*, float, float));

 private:
  void Fade(float from, float to);

  engine::Ref<engine::Graphic> _graphic;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

void RegisterFadeInOutAnimBindings(script::Binder& binder);
