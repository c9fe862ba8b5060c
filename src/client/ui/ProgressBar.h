// Fills a bar from one value to another over expected_time seconds of game time and shows the value
// (times `ratio`) through `str_format`. A first run from test_cur_value to test_end_value starts by
// itself on the first frame.
#pragma once

#include <string>

#include "client/core/Delegates.h"
#include "client/ui/BaseCom.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "script/HotfixSlot.h"

namespace engine {
class FieldList;
}
namespace script {
class Binder;
}

class ProgressBar : public BaseCom {
  KEEL_COMPONENT(ProgressBar, BaseCom)

 public:
  ProgressBar();
  static void DescribeFields(engine::FieldList& fields);

  // Starts a run; a target at or below the start value shows the start value and stays there.
  void SetProgress(float cur_value, float end_value);
  void UpdateValue();

  float expected_time = 3;
  float ratio = 100;
  std::string str_format = "{0:F0}%%";
  engine::Ref<engine::Image> com_image;
  engine::Ref<engine::Text> com_text;
  float _begin_value = 0;
  float _delta_value = 0;
  float _cur_value = 0;
  float _end_value = 0;
  DelegateString str_callback;
  float _process_time = 0;
  float test_cur_value = 0.1f;
  float test_end_value = 1;

  KEEL_HOTFIX_SLOT(c_Hotfix0_ctor, void(ProgressBar*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnStart, void(ProgressBar*));
  KEEL_HOTFIX_SLOT(Hotfix0_OnUpdate, void(ProgressBar*));
  KEEL_HOTFIX_SLOT(Hotfix0_SetProgress, void(ProgressBar*, float, float));
  KEEL_HOTFIX_SLOT(Hotfix0_UpdateValue, void(ProgressBar*));

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

void RegisterProgressBarBindings(script::Binder& binder);
