// A fill bar run by time: shows a value from 0 to 1 as the image's fill and as a percentage text, hands
// it to a callback, and runs it linearly to a target in the fixed step.
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "client/ui/BaseCom.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SliderCom : public BaseCom {
  KEEL_COMPONENT(SliderCom, BaseCom)

 public:
  SliderCom();
  static void DescribeFields(engine::FieldList& fields);

  float cur_value() const { return _cur_value; }
  // Shows the value: the text (format with v × 100 written with at most two decimals), the fill and
  // the callback, each when set.
  void set_cur_value(float v);
  void RunTo(float tv, float processtime, float delayTime);
  // cur_value = fv at once, then a run to tv over processtime seconds.
  void FromTo(float fv, float tv, float processtime, float delayTime);
  void SetValue(float v);

  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text;
  std::string format = "{0}%";
  DelegateFloat fcallback;
  float process_time = 1;
  bool bdelay = false;
  float change_value = 0;
  float _cur_value = 0;
  float value_begin = 0;
  float time_begin = 0;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(SliderCom*));
  KEEL_HOTFIX_SLOT(Hotfix0_set_cur_value, void(SliderCom*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_RunTo, void(SliderCom*, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_FromTo, void(SliderCom*, float, float, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_SetValue, void(SliderCom*, float));
  KEEL_HOTFIX_SLOT(Hotfix0_OnFixedStep, void(SliderCom*));

 protected:
  void OnFixedStep() override;
};

void RegisterSliderComBindings(script::Binder& binder);
