/*
 * Combines whole steps and a partial step into one fraction and shows it as a fill and a text. The
 * setters precompute the finished share and the size of one step, and OnUpdate adds the current
 * step's part each frame while the inherited valid flag is set. Set total before cur_index,
 * because set_total does not recompute process.
 */
#include "client/ui/ProcessCom.h"

#include "base/Format.h"
#include "engine/Fields.h"
#include "script/HotfixRegistry.h"

KEEL_REGISTER_COMPONENT(ProcessCom, "ProcessCom")
KEEL_REGISTER_HOTFIX(ProcessCom, c_Hotfix0_ctor);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_GetProgress);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_get_cur_index);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_set_cur_index);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_get_total);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_set_total);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_UpdateValue);
KEEL_REGISTER_HOTFIX(ProcessCom, Hotfix0_OnUpdate);

namespace {
constexpr int kTotalWhenUnset = 10;
}

ProcessCom::ProcessCom() {
  KEEL_HOTFIX_CTOR(ProcessCom, c_Hotfix0_ctor);
}

void ProcessCom::DescribeFields(engine::FieldList& fields) {
  fields.Add("progress_text", &ProcessCom::progress_text).Add("slider", &ProcessCom::slider);
}

float ProcessCom::GetProgress() {
  KEEL_HOTFIX(ProcessCom, Hotfix0_GetProgress);
  return 0;
}

int ProcessCom::cur_index() const {
  KEEL_HOTFIX(ProcessCom, Hotfix0_get_cur_index);
  return _cur_index;
}

void ProcessCom::set_cur_index(int v) {
  KEEL_HOTFIX(ProcessCom, Hotfix0_set_cur_index, v);
  // The casts prevent an integer division, which would turn 3 / 4 into 0.
  process = static_cast<float>(v) / static_cast<float>(total());
  _cur_index = v;
}

int ProcessCom::total() const {
  KEEL_HOTFIX(ProcessCom, Hotfix0_get_total);
  return _total;
}

void ProcessCom::set_total(int v) {
  KEEL_HOTFIX(ProcessCom, Hotfix0_set_total, v);
  if (v <= 0) v = kTotalWhenUnset;
  _total = v;
  single_progress = 1.0f / static_cast<float>(v);
}

void ProcessCom::OnUpdate() {
  KEEL_HOTFIX(ProcessCom, Hotfix0_OnUpdate);
  // With total 4 and cur_index 3, process is 0.75 and one step 0.25, so a GetProgress of 0.5 shows
  // 0.875.
  if (valid) UpdateValue(process + single_progress * GetProgress());
}

void ProcessCom::UpdateValue(float value) {
  KEEL_HOTFIX(ProcessCom, Hotfix0_UpdateValue, value);
  if (slider) slider->SetFillAmount(value);
  if (progress_text) progress_text->SetText(base::Format("{0:p}", value));
}
