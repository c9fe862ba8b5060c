// Slides its rect in from an edge when enabled and out when asked, along x or y by its own size.
#pragma once

#include "client/ui/InOutAnim.h"

class SlideInOutAnim : public InOutAnim {
  KEEL_COMPONENT(SlideInOutAnim, InOutAnim)

 public:
  enum class AnimType { Right = 0, Left = 1, Top = 2, Bottom = 3 };

  SlideInOutAnim();
  static void DescribeFields(engine::FieldList& fields);

  void PlayEnterAnim() override;
  void PlayExitAnim() override;
  bool IsHorizontal();

  AnimType type = AnimType::Right;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SlideInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayEnterAnim, void(SlideInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_PlayExitAnim, void(SlideInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_get_IsHorizontal, bool(SlideInOutAnim*));
  KEEL_HOTFIX_SLOT(Hotfix0_Play, void(SlideInOutAnim*, bool));

 private:
  void Play(bool isExit);
};

void RegisterSlideInOutAnimBindings(script::Binder& binder);
