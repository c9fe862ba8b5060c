/*
 * Shows a value as text and image fill and can run it linearly to a target. RunTo calls FromTo,
 * which records start, change, duration and start time and sets valid; OnFixedStep then computes
 * the value until progress reaches 1. Both direct setting and running go through set_cur_value, so
 * the display and fcallback follow in either case.
 */
#include "client/ui/SliderCom.h"

#include <cmath>
#include <cstdio>

#include "base/Format.h"
#include "client/ui/detail/TimedRun.h"
#include "engine/Fields.h"
#include "engine/World.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(SliderCom, "SliderCom")
KEEL_REGISTER_HOTFIX(SliderCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(SliderCom, Hotfix0_set_cur_value);
KEEL_REGISTER_HOTFIX(SliderCom, Hotfix0_RunTo);
KEEL_REGISTER_HOTFIX(SliderCom, Hotfix0_FromTo);
KEEL_REGISTER_HOTFIX(SliderCom, Hotfix0_SetValue);
KEEL_REGISTER_HOTFIX(SliderCom, Hotfix0_OnFixedStep);

namespace {

// At most two decimals, without trailing zeros: 12.5, 50, 33.33.
std::string Percent(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  // Two decimals are printed first, so a dot is present and stops the trimming: "50.00" becomes
  // "50." and then "50", while "100.00" keeps the zeros of 100.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  return text == "-0" ? "0" : text;
}

}  // namespace

SliderCom::SliderCom() {
  KEEL_HOTFIX_CTOR(SliderCom, c_Hotfix0_ctor);
}

void SliderCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("image", &SliderCom::image);
  fields.Add("text", &SliderCom::text);
  fields.Add("format", &SliderCom::format);
  fields.Add("process_time", &SliderCom::process_time);
}

void SliderCom::set_cur_value(float v) {
  KEEL_HOTFIX(SliderCom, Hotfix0_set_cur_value, v);
  _cur_value = v;
  // The format is the template's text; the number fills its placeholder.
  if (text) text->SetText(base::Format(format, Percent(v * 100)));
  if (image) image->SetFillAmount(v);
  if (fcallback) fcallback(v);
}

void SliderCom::RunTo(float tv, float processtime, float delay) {
  KEEL_HOTFIX(SliderCom, Hotfix0_RunTo, tv, processtime, delay);
  FromTo(cur_value(), tv, processtime, delay);
}

void SliderCom::FromTo(float fv, float tv, float processtime, float delay) {
  KEEL_HOTFIX(SliderCom, Hotfix0_FromTo, fv, tv, processtime, delay);
  // Shows fv at once, even with a delay, and calls fcallback before the new run's fields are
  // written.
  set_cur_value(fv);
  value_begin = fv;
  change_value = tv - fv;
  process_time = processtime;
  bdelay = delay != 0;
  time_begin = static_cast<float>(GetWorld().GetTime().time) + delay;
  valid = true;
}

void SliderCom::SetValue(float v) {
  KEEL_HOTFIX(SliderCom, Hotfix0_SetValue, v);
  set_cur_value(v);
}

void SliderCom::OnFixedStep() {
  KEEL_HOTFIX(SliderCom, Hotfix0_OnFixedStep);
  if (!valid) return;
  const float now = static_cast<float>(GetWorld().GetTime().fixedTime);
  if (!timed_run::Started(bdelay, time_begin, now)) return;
  const float progress = timed_run::Progress(time_begin, now, process_time);
  // From 0.2 to 0.8, change_value is 0.6, so progress 0.5 gives 0.5.
  set_cur_value(value_begin + change_value * progress);
  if (progress < 1) return;
  // Cleared before CallBack, so a new run started from there is not cancelled.
  valid = false;
  CallBack();
}
