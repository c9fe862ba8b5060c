/*
 * Runs a shown value up from a start to an end in expected_time seconds of frame time. SetProgress
 * stores both ends and draws the start at once, then OnUpdate advances the value and redraws it
 * while valid is set. UpdateValue writes the current value to whichever of the image and the text
 * is set.
 */
#include "client/ui/ProgressBar.h"

#include "base/Format.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ProgressBar, "ProgressBar")
KEEL_REGISTER_HOTFIX(ProgressBar, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ProgressBar, Hotfix0_OnStart);
KEEL_REGISTER_HOTFIX(ProgressBar, Hotfix0_OnUpdate);
KEEL_REGISTER_HOTFIX(ProgressBar, Hotfix0_SetProgress);
KEEL_REGISTER_HOTFIX(ProgressBar, Hotfix0_UpdateValue);

ProgressBar::ProgressBar() {
  KEEL_HOTFIX_CTOR(ProgressBar, c_Hotfix0_ctor);
}

void ProgressBar::DescribeFields(engine::FieldList& fields) {
  fields.Add("expected_time", &ProgressBar::expected_time)
      .Add("ratio", &ProgressBar::ratio)
      .Add("str_format", &ProgressBar::str_format)
      .Add("com_image", &ProgressBar::com_image)
      .Add("com_text", &ProgressBar::com_text)
      .Add("test_cur_value", &ProgressBar::test_cur_value)
      .Add("test_end_value", &ProgressBar::test_end_value);
}

void ProgressBar::OnStart() {
  KEEL_HOTFIX(ProgressBar, Hotfix0_OnStart);
  // Begins a run from the test fields at start, which replaces one that SetProgress began earlier.
  SetProgress(test_cur_value, test_end_value);
}

void ProgressBar::SetProgress(float cur_value, float end_value) {
  KEEL_HOTFIX(ProgressBar, Hotfix0_SetProgress, cur_value, end_value);
  _cur_value = cur_value;
  _end_value = end_value;
  valid = true;
  _begin_value = cur_value;
  _delta_value = end_value - cur_value;
  _process_time = 0;
  UpdateValue();
}

void ProgressBar::OnUpdate() {
  KEEL_HOTFIX(ProgressBar, Hotfix0_OnUpdate);
  if (!valid) return;
  if (_cur_value < _end_value) {
    _process_time += static_cast<float>(GetWorld().GetTime().deltaTime);
    // The run ends at expected_time exactly on the end value, however the frames fall.
    if (_process_time >= expected_time) {
      _process_time = expected_time;
      _cur_value = _end_value;
    } else {
      // Reached only with expected_time above 0, so it does not divide by 0: a run from 0.2 to 0.8
      // in 2 seconds stands at 0.35 after 0.5 seconds.
      _cur_value = _begin_value + _delta_value * _process_time / expected_time;
    }
  }
  UpdateValue();
  // The exact comparison works because the last step assigns _end_value itself.
  if (_cur_value == _end_value) valid = false;
}

void ProgressBar::UpdateValue() {
  KEEL_HOTFIX(ProgressBar, Hotfix0_UpdateValue);
  if (com_image) com_image->SetFillAmount(_cur_value);
  // ratio scales the text only: at 0.35 a ratio of 100 hands 35 to str_format, while the fill
  // stays 0.35.
  if (com_text) com_text->SetText(base::Format(str_format, _cur_value * ratio));
}
